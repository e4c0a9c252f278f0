// REPORTEXPORT: the lines of a printed view's export written to Export.txt in the data folder.
#include <filesystem>

#include "platform/kesdata/globals.h"
#include "platform/kesdata/queues.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/window/dialogs.h"

namespace mods {

std::string writeReportExport(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return writeReportExportText(text);
}

std::string writeReportExportText(const std::string& text) {
  const std::string folder = kesdata::DATAPATH.clip();
  if (folder.empty()) return "No data set is open: the report was not exported.";
  const std::filesystem::path target = rt::resolveFileName(rt::portableName(folder)) / kReportExportFile;
  const rt::Status st = rt::replaceFile(target, text);
  return st.ok() ? std::string() : st.message;
}

void REPORTEXPORT() {
  std::vector<std::string> lines;
  auto& queue = kesdata::RXQUEUE();
  for (std::size_t i = 1; i <= queue.records(); ++i) lines.push_back(queue.row(i).Line.clip());
  const std::string failure = writeReportExport(lines);
  if (!failure.empty()) rt::message(failure, "Report Export", rt::icon::Exclamation);
}

}  // namespace mods
