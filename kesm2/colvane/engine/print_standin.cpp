// The recording PrintCustomReport.
#include "kesm2/colvane/engine/print_standin.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {
namespace {

// Records each print call in a process-wide list in place of printing. PrintCustomReport copies
// the title, rows and widths out of the shared buffers, so later changes to those leave the record
// as it was. The list and its mutex are function-local statics, made on first use, and each access
// to the list takes the lock.
std::mutex& callsLock() {
  static std::mutex m;
  return m;
}
std::vector<PrintCall>& calls() {
  static std::vector<PrintCall> c;
  return c;
}

void PrintCustomReport() {
  PrintCall call;
  call.title = kesdata::CRH.ReportTitle.clip();
  for (const DataQueueRecord& r : rw().DataQueue.rows()) {
    call.recordIds.push_back(r.DQRecordID.clip());
    call.pageFeeds.push_back(r.DQPageFeed);
  }
  for (const UsedQueueRecord& u : rw().UsedQueue.rows()) call.widths.push_back(u.UQWidth);
  rt::transcript({{"print", call.title}, {"rows", call.recordIds.size()}});
  // Locked only for the append; the buffers above are read outside this lock.
  std::lock_guard lock(callsLock());
  calls().push_back(std::move(call));
}

// Constructing this object registers the function under its export name, so nothing here calls it
// directly.
const rt::ExportRegistrar kExport{"PRINTCUSTOMREPORT@F", PrintCustomReport,
                                  "Colvane print of the result window's view (recorded; printing is not built yet)"};

}  // namespace

std::vector<PrintCall> printCalls() {
  std::lock_guard lock(callsLock());
  // The copy is made before the guard releases the lock, so the caller can read it without
  // locking.
  return calls();
}

void clearPrintCalls() {
  std::lock_guard lock(callsLock());
  calls().clear();
}

}  // namespace kesm2
