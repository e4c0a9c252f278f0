// REPORTEXPORT: the lines of a printed view's export written to Export.txt in the data folder.
#include <filesystem>

#include "platform/kesdata/globals.h"
#include "platform/kesdata/queues.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/window/dialogs.h"

namespace mods {

// Turns the rows of RXQUEUE into one text that replaces the export file in the data folder.
// REPORTEXPORT collects the lines, this function ends each with CR LF, the last included, and
// writeReportExportText finds the folder and writes. A failure travels back as a status, and
// REPORTEXPORT shows it.
rt::Status writeReportExport(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return writeReportExportText(text);
}

rt::Status writeReportExportText(const std::string& text) {
  const std::string folder = kesdata::DATAPATH.clip();
  // Refused before a path is built, so no file is touched.
  if (folder.empty()) return rt::Status::refused("No data set is open: the report was not exported.");
  const std::filesystem::path target = rt::resolveFileName(rt::portableName(folder)) / kReportExportFile;
  return rt::replaceTextFile(target, text);
}

void REPORTEXPORT() {
  std::vector<std::string> lines;
  auto& queue = kesdata::RXQUEUE();
  // Queue rows count from 1, so records() itself is included.
  for (std::size_t i = 1; i <= queue.records(); ++i) lines.push_back(queue.row(i).Line.clip());
  if (const rt::Status written = writeReportExport(lines); !written.ok())
    rt::message(written.message, "Report Export", rt::icon::Exclamation);
}

}  // namespace mods
