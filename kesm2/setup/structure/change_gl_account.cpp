// ChangeGLAccount: the window that asks which digits to add to every account number and where, tests that
// the company's files can be locked, asks for confirmation and runs the lengthening (account_rewrite.h),
// and UpgradeAccountNumbers, the progress window that does nothing but show itself.
#include <algorithm>
#include <string>
#include <tuple>

#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/account_catalogue.h"
#include "kesm2/setup/structure/account_rewrite.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using kesdata::SYS;

constexpr std::size_t kConfirmationLength = 1000;

// The controls shown while the run goes on: "Entire Process", FILENAME and the bars and percentages (the
// chunk bar only during the chunked passes).
constexpr const char* kRunControls[] = {"?PROMPT9",          "?FILENAME",        "?PERCENTCOMPLETE2",
                                        "?PERCENTCOMPLETE2:String", "?PERCENTCOMPLETE:String", "?PERCENTCOMPLETE"};

std::string addedDigitsPrompt(int added) {
  if (added == 1)
    return "You have chosen to increase the length of your G/L Account numbers by 1 digit.  Please indicate how "
           "you wish to make this change.";
  return "You have chosen to increase the length of your G/L Account numbers by " + std::to_string(added) +
         " digits.  Please indicate how you wish to make this change.";
}

// The first file of the exclusive-access test that cannot be locked, or "" when all can.
std::string TestExclusiveFileAccess() {
  // Each lock is released before the next file is tried, so a pass through the whole list leaves
  // nothing locked. The answer holds just for the moment of the test: lengthenAccounts takes its
  // own lock later and can still answer Refused.
  for (const AccessFile& f : accessTestFiles()) {
    rt::beginStepTransaction({f.file});
    if (rt::ErrorCode()) return std::string(f.name);
    rt::ROLLBACK();
  }
  return {};
}

void showExclusiveAccessMessage(std::string_view file) {
  rt::message("The program cannot gain exclusive access to the " + std::string(rt::clipView(file)) + "|" +
                  " file at this time.",
              "Exclusive File Access Required", rt::icon::Exclamation);
}

}  // namespace

// Describes the same choices that go into the AccountLengthening rule, so a change in how
// ConvertAccountNumber applies them must be reflected here. With "0", the end, and one exception
// from "00" to "000", the text says that 0 will be added to the end of each account number, then
// lists "Accounts ending in 00 will now end in 000", then asks the question.
std::string lengtheningConfirmation(std::string_view addedDigits, bool atEnd,
                                    std::span<const ExceptionEnding> exceptions) {
  std::string text = std::string(rt::clipView(addedDigits)) + " will be added to the" +
                     (atEnd ? " end" : " beginning");
  if (exceptions.empty()) {
    text += " of each account number.|Do you wish to continue?";
  } else {
    text += " of each account number with the following exceptions:||";
    for (const ExceptionEnding& e : exceptions)
      text += "Accounts ending in " + e.EQFrom.clip() + " will now end in " + e.EQTo.clip() + "|";
    text += "|Do you wish to continue?";
  }
  // A long exception list can pass the limit. Both the count and the cut work in characters, and
  // the beginning of the text is kept.
  if (rt::charCount(text) > kConfirmationLength) text = rt::sub(text, 1, static_cast<long>(kConfirmationLength));
  return text;
}

// Expects the new segment digits in the SYS buffer and the old ones in SavedSegmentDigits. A run
// that does not end in Done goes back to the accept loop, where the user can try again or cancel;
// DigitsConversionDone is set here only after a committed run.
void ChangeGLAccount() {
  SetupState& state = setup();
  const int oldLength = state.SavedSegmentDigits.Total;
  // Old segments of 3, 2 and 2 digits total 7; if SYS now holds 3, 2 and 3, one digit is added.
  const int added = SYS.Segment1Digits + SYS.Segment2Digits + SYS.Segment3Digits - oldLength;
  // Without the general-ledger window's hand-over every blank field would count as an account of length
  // 0: the call changes nothing.
  if (oldLength <= 0 || added <= 0) return;

  // Declared at function level because the company-code lookup, the access test and the run all
  // need these files open on this thread.
  rt::OpenFiles files(lengtheningFiles());
  if (!files.ok()) {
    rt::message(files.message(), "Change G/L Account Digits", rt::icon::Hand);
    return;
  }
  // Matches the initial GLNUMERIC of 0: with two added digits, Proceed without any typing adds
  // "00".
  state.AddedDigitsText = std::string(static_cast<std::size_t>(added), '0');
  // The controls refer to these variables through rt::ref, so they are declared before the window
  // and outlive it.
  rt::ULong GLNUMERIC = 0;
  rt::Byte GLLOCATION = 1;
  rt::Str<20> FILENAME;
  rt::Real PERCENTCOMPLETE = 0, PERCENTCOMPLETE2 = 0, PERCENTCOMPLETE3 = 0;

  rt::Window w("Change G/L Account Digits");
  w.icon = "gl.ico";
  w.add(rt::ControlKind::Group, "?GROUP1", "G/L Account Number Change");
  w.add(rt::ControlKind::Prompt, "?PROMPT2", addedDigitsPrompt(added));
  w.add(rt::ControlKind::Prompt, "?PROMPT3", added == 1 ? "Add This Character:" : "Add These Characters:");
  rt::Control& digits = w.add(rt::ControlKind::Entry, "?GLNUMERIC");
  // One # for each added digit: three give "@P###P".
  digits.picture = "@P" + std::string(static_cast<std::size_t>(added), '#') + "P";
  digits.use = rt::ref(GLNUMERIC);
  rt::Control& location = w.add(rt::ControlKind::Option, "?GLLOCATION", "Add Location");
  location.use = rt::ref(GLLOCATION);
  w.add(rt::ControlKind::Radio, "?RADIO1", "To the BEGINNING of the Account Number", location.number()).value = "0";
  w.add(rt::ControlKind::Radio, "?RADIO2", "To the END of the Account Number", location.number()).value = "1";
  w.add(rt::ControlKind::Button, "?EXCEPTIONS", "Exceptions");
  w.add(rt::ControlKind::Prompt, "?PROMPT9", "Entire Process");
  rt::Control& fileName = w.add(rt::ControlKind::String, "?FILENAME");
  fileName.picture = "@s20";
  fileName.use = rt::ref(FILENAME);
  // The pairs hold pointers, so rt::ref(*value) binds the bar to the function's variable and not
  // to a copy that ends with the loop.
  for (auto [equate, value] : {std::pair{"?PERCENTCOMPLETE3", &PERCENTCOMPLETE3}, std::pair{"?PERCENTCOMPLETE2", &PERCENTCOMPLETE2}}) {
    rt::Control& bar = w.add(rt::ControlKind::Progress, equate);
    bar.rangeHigh = 100;
    bar.use = rt::ref(*value);
  }
  for (auto [equate, value] : {std::pair{"?PERCENTCOMPLETE2:String", &PERCENTCOMPLETE2},
                               std::pair{"?PERCENTCOMPLETE:String", &PERCENTCOMPLETE}}) {
    rt::Control& percent = w.add(rt::ControlKind::String, equate);
    percent.picture = "@n4~%~";
    percent.use = rt::ref(*value);
  }
  rt::Control& whole = w.add(rt::ControlKind::Progress, "?PERCENTCOMPLETE");
  whole.rangeHigh = 100;
  whole.use = rt::ref(PERCENTCOMPLETE);
  w.add(rt::ControlKind::Button, "?PROCEED", "Proceed");
  w.add(rt::ControlKind::Button, "?CANCEL", "Cancel");
  // Kept out of kRunControls, since Proceed unhides that whole list at once; redisplay shows this
  // bar while chunkShown is set.
  w.control("?PERCENTCOMPLETE3").hidden = true;
  for (const char* equate : kRunControls) w.control(equate).hidden = true;

  // AddedDigitsText from GLNUMERIC; false when the number has more digits than were added.
  auto rebuild = [&] {
    // With two added digits, 5 becomes "05" and passes, while 123 stays "123" and fails. Padding
    // never leaves the text too short, so a failure means too many digits.
    state.AddedDigitsText = addedDigitsText(GLNUMERIC, added);
    return static_cast<int>(state.AddedDigitsText.clipped().size()) == added;
  };
  auto setUpState = [&] {
    rt::setCursor(rt::Cursor::Arrow);
    for (const char* equate : kRunControls) w.hide(equate);
    w.hide("?PERCENTCOMPLETE3");
    w.unhide("?PROCEED");
    w.unhide("?CANCEL");
  };

  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?GLNUMERIC")) {
      if (!rebuild()) {
        state.AddedDigitsText = std::string(static_cast<std::size_t>(added), '0');
        GLNUMERIC = 0;
        w.select("?GLNUMERIC");
      }
    } else if (e->on("?EXCEPTIONS")) {
      // Brings the state's digits in line with the entry before the exceptions window opens. The
      // result is not tested here, because Proceed tests the number again.
      rebuild();
      ChangeGLExceptions();
    } else if (e->on("?CANCEL")) {
      w.post(rt::ev::CloseWindow);
    } else if (e->on("?PROCEED")) {
      if (!rebuild()) {
        w.select("?GLNUMERIC");
        continue;
      }
      // When this is blank, convert skips every row of the files whose rule is the current
      // company.
      const std::string companyCode = currentCompanyCode();
      FILENAME = TestExclusiveFileAccess();
      if (!FILENAME.clipped().empty()) {
        showExclusiveAccessMessage(FILENAME.view());
        continue;
      }
      const std::string confirmation =
          lengtheningConfirmation(state.AddedDigitsText.view(), GLLOCATION == 1, state.ExceptionQueue);
      // 1 is the first button, Yes. No lock from the access test is held while the question is
      // open.
      if (rt::message(confirmation, "Confirm Adding Digits", rt::icon::Question, "&Yes|&No") != 1) continue;

      rt::setCursor(rt::Cursor::Wait);
      w.hide("?PROCEED");
      w.hide("?CANCEL");
      for (const char* equate : kRunControls) w.unhide(equate);
      LengtheningProgress progress;
      // The window is redrawn when a shown figure changes, not for every record of a large ledger.
      std::tuple<int, int, int, bool, std::string> shown{-1, -1, -1, false, {}};
      progress.redisplay = [&] {
        std::tuple<int, int, int, bool, std::string> now{static_cast<int>(progress.whole), static_cast<int>(progress.file),
                                                         static_cast<int>(progress.chunk), progress.chunkShown,
                                                         progress.fileName};
        // Percentages are compared as whole numbers. In a file of 50,000 records each record moves
        // the file bar by 0.002, so that bar asks for a redraw about once per 500 records. The
        // first call always draws, because shown starts at -1.
        if (now == shown) return;
        shown = now;
        // The controls are bound to the local variables, while the run changes only the progress
        // structure, so the figures must be copied before the window is drawn.
        PERCENTCOMPLETE = progress.whole;
        PERCENTCOMPLETE2 = progress.file;
        PERCENTCOMPLETE3 = progress.chunk;
        FILENAME = progress.fileName;
        w.control("?PERCENTCOMPLETE3").hidden = !progress.chunkShown;
        w.display();
      };
      AccountLengthening rule;
      rule.oldLength = oldLength;
      rule.addedDigits = state.AddedDigitsText.clip();
      rule.atEnd = GLLOCATION == 1;
      // A view of the queue, not a copy: the queue must stay unchanged until the run returns. Its
      // order matters, as the first matching row wins.
      rule.exceptions = state.ExceptionQueue;
      // With a length of 4, lengthenedField looks at the fifth character of a cost-code field; a
      // negative length turns that test off.
      rule.costCodeLength = kesdata::COSTCODELEN;
      // These are the old digits, not the new ones in SYS, because the run compares them with the
      // company record still on file. Passing the new ones would make every run look as if another
      // window had changed the settings.
      rule.segmentsRead = {state.SavedSegmentDigits.Segment1, state.SavedSegmentDigits.Segment2,
                           state.SavedSegmentDigits.Segment3};
      const LengtheningResult result = lengthenAccounts(rule, companyCode, progress);
      if (result.outcome != LengtheningResult::Done) {
        setUpState();
        // Here the message is just a file name, so it needs the same wrapping text as the earlier
        // access test.
        if (result.outcome == LengtheningResult::Refused) showExclusiveAccessMessage(result.message);
        else if (result.outcome == LengtheningResult::NothingToLengthen)
          rt::message(result.message, "Account Numbers Not Changed", rt::icon::Exclamation);
        else rt::message(result.message + "||No account number has been changed.", "Account Numbers Not Changed", rt::icon::Hand);
        continue;
      }
      static constexpr std::string_view kSegmentGlobals[] = {"ACCNUMLEN[1]", "ACCNUMLEN[2]", "ACCNUMLEN[3]"};
      // Must follow the commit: after a rollback the accounts on file still have the old length,
      // and the segment globals have to agree with them.
      kesdata::mirrorCompanyRecord(kSegmentGlobals);
      state.DigitsConversionDone = 1;
      rt::setCursor(rt::Cursor::Arrow);
      rt::message("Account Numbers have been successfully updated.", "Process Complete", rt::icon::None);
      w.post(rt::ev::CloseWindow);
    }
  }
  w.close();
}

void UpgradeAccountNumbers() {
  rt::OpenFiles files({&kesdata::APDETAIL_DECL, &kesdata::APINV_DECL, &kesdata::APINVPMT_DECL});
  rt::Real PERCENTCOMPLETE = 0;
  rt::Window w("Caption");
  rt::Control& bar = w.add(rt::ControlKind::Progress, "?PERCENTCOMPLETE");
  bar.rangeHigh = 100;
  bar.use = rt::ref(PERCENTCOMPLETE);
  // No event needs handling; the loop keeps the window up until accept ends. The bar stays at 0,
  // since nothing changes its variable.
  while (w.accept()) {
  }
  w.close();
}

}  // namespace kesm2
