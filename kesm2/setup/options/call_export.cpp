// Calls by exported name.
#include "kesm2/setup/options/call_export.h"

#include <string>

#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

bool callExport(std::string_view name) {
  const rt::ExportInfo* e = rt::findExport(name);
  if (!e) {
    rt::message("The procedure " + std::string(name) + " is not available.", "Setup Options", rt::icon::Exclamation);
    return false;
  }
  // True says only that the procedure was found and run; whether the user chose anything is read
  // from GLOBALRESPONSE, as lookUpRecord does.
  e->procedure();
  return true;
}

}  // namespace kesm2
