// KESPR stand-ins of two small windows that edit only the calling thread's record buffers: the check
// copies of the payroll check (SETUPCOPIESPR@F, SYS:PRCheckCopies and SYS:PRCheckCollate) and the direct
// deposit of the employee in the PREMP buffer (UPDATEDIRECTDEPOSIT@F, PRE:DirectDeposit). OK keeps what
// was entered, Cancel and the close box put the buffer's values back; neither writes a file, and
// GLOBALRESPONSE says which ended the window (completed on OK, cancelled otherwise), as the suite's
// windows say it. The check copies opened directly are saved at their OK as their caller's OK would save
// them (a refused save shows the record on file with the copies entered, and the window stays open). The direct
// deposit of an employee the user has no right to (the employees' right, and an executive's the executive
// right) is refused as every form refuses it (platform/kesdata/record_rights.h), and the buffer is left as
// it was.
#include <functional>
#include <mutex>
#include <string>

#include "platform/modules/libs/standin_calls.h"

#include "platform/classlib/window/globals.h"
#include "platform/kesdata/callers_place.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/record_rights.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/window.h"

namespace mods {

namespace {

// Runs the window until OK, Cancel or the close box; `restore` puts the buffer back unless OK ended it.
// GLOBALRESPONSE tells the caller which: its copy is kept only on OK.
void runBufferWindow(rt::Window& w, const std::function<void()>& restore) {
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  bool kept = false;
  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?OK") && !kesdata::saveAtCallersOk(w)) {
      w.display();
      continue;
    }
    if (e->on("?OK")) kept = true;
    if (e->on("?OK") || e->on("?Cancel")) w.post(rt::ev::CloseWindow);
  }
  if (!kept) restore();
  abc::GLOBALRESPONSE = kept ? abc::RequestCompleted : abc::RequestCancelled;
  w.close();
}

void setupCopiesPR() {
  using kesdata::SYS;
  const rt::Byte copies = SYS.PRCheckCopies, collate = SYS.PRCheckCollate;
  rt::Window w("Payroll Check Copies");
  w.icon = "pr.ico";
  w.add(rt::ControlKind::Prompt, "?SYS:PRCheckCopies:Prompt", "Number of Copies");
  rt::Control& spin = w.add(rt::ControlKind::Spin, "?SYS:PRCheckCopies");
  spin.use = rt::ref(SYS.PRCheckCopies);
  spin.picture = "@n1";
  spin.rangeLow = 1;
  spin.rangeHigh = 3;
  w.add(rt::ControlKind::Check, "?SYS:PRCheckCollate", "Collate Copies").use = rt::ref(SYS.PRCheckCollate);
  runBufferWindow(w, [&] {
    SYS.PRCheckCopies = copies;
    SYS.PRCheckCollate = collate;
  });
}

void updateDirectDeposit() {
  using kesdata::PRE;
  if (kesdata::refusesRecord(kesdata::PREMP_DECL, kesdata::RecordUse::Change)) {
    abc::GLOBALRESPONSE = abc::RequestCancelled;
    return;
  }
  const rt::Byte directDeposit = PRE.DirectDeposit;
  rt::Window w("Direct Deposit");
  w.icon = "pr.ico";
  w.add(rt::ControlKind::String, "?PRE:FullName").use = rt::ref(PRE.FullName);
  w.add(rt::ControlKind::Check, "?PRE:DirectDeposit", "Pay by Direct Deposit").use = rt::ref(PRE.DirectDeposit);
  runBufferWindow(w, [&] { PRE.DirectDeposit = directDeposit; });
}

}  // namespace

void registerPayrollBufferWindows() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPayrollSetupExport("SETUPCOPIESPR@F", setupCopiesPR, "KESPR stand-in: copies and collation of the payroll check",
                               kesdata::CompanyBuffer::Read);
    registerPayrollSetupExport("UPDATEDIRECTDEPOSIT@F", updateDirectDeposit,
                               "KESPR stand-in: the direct deposit of the employee in the buffer");
  });
}

}  // namespace mods
