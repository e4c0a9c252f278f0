// Starting form procedures.
#include "kesm2/forms/form_start.h"

#include <string>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/globals.h"
#include "platform/runtime/exports/registry.h"

namespace kesm2 {

// Looks a form procedure up in the export registry and hands it to the report-builder kit, and
// tells beforehand whether a folder and file name fit. StartFormProcedure does not check lengths
// itself, so its caller asks FormNameRefusal first, as StartMemorizedForm does.
bool StartFormProcedure(std::string_view exportName, int stackSize,
                        const std::function<void(kits::FrbGlobals&)>& handOver) {
  const rt::ExportInfo* form = rt::findExport(exportName);
  if (!form) {
    abc::ErrorsInForce().ThrowMessage(abc::MsgNotAvailable, std::string(exportName));
    return false;
  }
  kits::StartReportForm(form->procedure, stackSize, std::string(exportName), handOver);
  return true;
}

rt::Status FormNameRefusal(std::string_view folder, std::string_view fileName) {
  // Lengths count bytes: 80 passes and 81 is refused. When both parts are too long, only the file
  // name is reported.
  if (fileName.size() > 80)
    return rt::Status::refused("The report file name " + std::string(fileName) +
                               " is longer than 80 characters; rename the file to run it.");
  if (folder.size() > 128)
    return rt::Status::refused("The folder " + std::string(folder) +
                               " of the report is longer than 128 characters; move the report to run it.");
  return rt::Status::success();
}

}  // namespace kesm2
