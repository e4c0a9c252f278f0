// SetupPaperTrail: how posting reports and checks are produced (printed at once or previewed with the
// option to print, the final confirmation sheet, separate previews, previewed checks). It edits the
// four paper-trail module values alone; the general-ledger options load them before they call it and
// store them on their OK. Run in its caller's place, it does both as they do: the values loaded from
// their globals as it opens, and what its OK completed stored in the record, saved at once (a refused
// save shows the record on file with the choices made, and the window stays open); its Cancel stores
// nothing.
#include <string>

#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/session_globals.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/callers_place.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

constexpr const char* kConfirmationPaperless = "Preview Final Sheet (Confirmation) with the Option to Print";
constexpr const char* kConfirmationTraditional = "Print Final Sheet (Confirmation)";

}  // namespace

void SetupPaperTrail() {
  abc::GLOBALREQUEST = 0;
  abc::GLOBALRESPONSE = 0;
  const bool inCallersPlace = kesdata::runsInCallersPlace(nullptr);
  if (inCallersPlace) loadPaperTrailChoices();
  SetupState& state = setup();
  rt::Str<1> PostingPreference = state.PreviewPostingReports == 1 ? "P" : "T";

  rt::Window w("Preferences for Creating a Paper Trail");
  w.icon = "gl.ico";
  // Opened at a fixed place beside the suite's window; the place is not kept.
  w.pos.x = kesdata::STARTX + 45;
  w.pos.y = kesdata::STARTY + 55;
  w.add(rt::ControlKind::Prompt, "?PROMPT1",
        "Each \"finished\" posting will automatically generate a PDF file containing images of the Posting Reports "
        "and will not be affected by the following selections.");
  rt::Control& preference = w.add(rt::ControlKind::Option, "?PostingPreference");
  preference.use = rt::ref(PostingPreference);
  w.add(rt::ControlKind::Radio, "?PostingPreference:Traditional", "Traditional - Always Print Posting Reports",
        preference.number())
      .value = "T";
  w.add(rt::ControlKind::Radio, "?PostingPreference:Paperless",
        "Paperless - Preview Posting Reports with the Option to Print", preference.number())
      .value = "P";
  rt::Control& confirmation = w.add(rt::ControlKind::Check, "?MOD:PreviewConfirmation",
                                    state.PreviewPostingReports == 1 ? kConfirmationPaperless : kConfirmationTraditional);
  confirmation.use = rt::ref(state.PreviewConfirmation);
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  w.add(rt::ControlKind::Check, "?MOD:PreviewChecks", "Preview Printed Checks").use = rt::ref(state.PreviewChecks);
  w.add(rt::ControlKind::Check, "?MOD:SeparatePostingReports", "Separate Report Previews for Posting Reports").use =
      rt::ref(state.SeparatePostingReports);

  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?PostingPreference")) {
      // The caption follows the choice; whether the sheet is ticked does not.
      const bool paperless = PostingPreference.clip() == "P";
      state.PreviewPostingReports = paperless ? 1 : 0;
      w.control("?MOD:PreviewConfirmation").text = paperless ? kConfirmationPaperless : kConfirmationTraditional;
      w.display();
    } else if (e->on("?OK") && inCallersPlace) {
      takePaperTrailChoices();
      if (!kesdata::saveAtCallersOk(w)) {
        // The record on file, with the choices made, is in the buffer: the window shows it.
        paperTrailChoicesFromRecord();
        PostingPreference = state.PreviewPostingReports == 1 ? "P" : "T";
        w.control("?MOD:PreviewConfirmation").text =
            state.PreviewPostingReports == 1 ? kConfirmationPaperless : kConfirmationTraditional;
        w.display();
        continue;
      }
      abc::GLOBALRESPONSE = abc::RequestCompleted;
      w.post(rt::ev::CloseWindow);
    } else if (e->on("?OK") || e->on("?Cancel")) {
      // The values keep what was chosen either way: nothing is undone.
      abc::GLOBALRESPONSE = e->on("?OK") ? abc::RequestCompleted : abc::RequestCancelled;
      w.post(rt::ev::CloseWindow);
    }
  }
  w.close();
}

}  // namespace kesm2
