// UpdateJournal: the last journal number used by postings, typed into the calling thread's SYSTEMS buffer
// (the general-ledger options store it with the rest of the record on their OK; their Cancel drops it).
// Run in its caller's place, its OK saves the record as the caller's would, and a refused save shows the
// record on file with the number typed and keeps the window open.
#include "kesm2/setup/options/option_windows.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/callers_place.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

void UpdateJournal() {
  abc::GLOBALREQUEST = 0;
  abc::GLOBALRESPONSE = 0;
  // The file stays open while the window is; no record of it is read or written here.
  rt::OpenFiles files({&kesdata::SYSTEMS_DECL});
  rt::Window w("Adjust the Journal Number");
  w.icon = "setup.ico";
  w.add(rt::ControlKind::Prompt, "?SYS:JournalNumber:Prompt", "Last Used Journal Number");
  rt::Control& number = w.add(rt::ControlKind::Entry, "?SYS:JournalNumber");
  number.picture = "@n13b";
  number.use = rt::ref(kesdata::SYS.JournalNumber);
  w.add(rt::ControlKind::Button, "?OK", "OK");
  while (auto e = w.accept())
    if (e->is(rt::ev::Accepted) && e->on("?OK")) {
      if (!kesdata::saveAtCallersOk(w)) {
        w.display();
        continue;
      }
      abc::GLOBALRESPONSE = abc::RequestCompleted;
      w.post(rt::ev::CloseWindow);
    }
  w.close();
}

}  // namespace kesm2
