// The recording stand-in of the RFI print.
#include "kesm2/projectdocs/print_rfi_standin.h"

#include "kesm2/projectdocs/records.h"
#include "platform/kesdata/files/polimits.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {
std::vector<PrintRFICall>& log() {
  thread_local std::vector<PrintRFICall> calls;
  return calls;
}
}  // namespace

const std::vector<PrintRFICall>& printRFILog() { return log(); }
void clearPrintRFILog() { log().clear(); }

void PrintRFI() {
  PrintRFICall call;
  call.reportFilter = kesdata::REPORTFILTER.clip();
  // Read into a copy of the buffer: the caller's POLIMITS record stays as it was.
  auto kept = kesdata::POL;
  rt::CLEAR(kesdata::POLIMITS_DECL);
  kesdata::POL.Report = "Generate RFIs";
  if ((call.limitsRow = projectdocs::Fetch(kesdata::POL_Key::KeyReport))) {
    call.selectedNumbers = kesdata::POL.SelectedPONumbers;
    call.from = kesdata::POL.POFrom.clip();
    call.to = kesdata::POL.POTo.clip();
  }
  kesdata::POL = kept;
  log().push_back(std::move(call));
}

void RunPrintRFI() {
  if (const rt::ExportInfo* print = rt::findExport("PRINTRFI@F")) print->procedure();
  else PrintRFI();
}

namespace {
const rt::ExportRegistrar kExport{"PRINTRFI@F", PrintRFI,
                                  "stand-in of the RFI print: records REPORTFILTER and the POLIMITS range"};
}  // namespace

}  // namespace kesm2
