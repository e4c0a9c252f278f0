// ChangeJobNumber: the window that asks which characters to add to job numbers and cost codes and where,
// lets the user go on to the permanent change or leave it undone, and then runs the lengthening over every
// file inside one transaction (job_rewrite.h), kept whole or not at all.
#include <algorithm>
#include <string>
#include <tuple>

#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/job_rewrite.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using kesdata::SYS;

constexpr const char* kJobWindowTitle = "Change Job and Cost Code Digits";

// The controls shown only while a run is under way.
constexpr const char* kJobRunControls[] = {"?PROMPT9", "?FILENAME", "?PERCENTCOMPLETE:String", "?PERCENTCOMPLETE"};

// One group of the window: a count of added characters, the characters and where they go.
struct DigitGroup {
  const char* group;
  const char* caption;
  const char* what;  // "job numbers", "cost codes"
  const char* countEquate;
  const char* stringEquate;
  const char* promptEquate;
  const char* locationEquate;
  const char* locationCaption;
  const char* front;
  const char* behind;
};

constexpr DigitGroup kJobGroup{"?GROUP1", "Job Number Change", "job numbers", "?JOBDIGITCHANGE", "?JobString", "?PROMPT3",
                               "?JOBLOCATION", "Add Location", "To the BEGINNING of the Job Number",
                               "To the END of the Job Number"};
constexpr DigitGroup kCodeGroup{"?GROUP2", "Cost Code Change", "cost codes", "?CODEDIGITCHANGE", "?CodeString", "?PROMPT6",
                                "?CODELOCATION", "Code Location", "To the BEGINNING of the Cost Code",
                                "To the END of the Cost Code"};

void addDigitGroup(rt::Window& w, const DigitGroup& g, rt::Byte& count, rt::Str<10>& characters, rt::Byte& location) {
  const int group = w.add(rt::ControlKind::Group, g.group, g.caption).number();
  w.add(rt::ControlKind::Prompt, std::string(g.group) + ":Before",
        std::string("You have chosen to increase the length of your ") + g.what + " by", group);
  rt::Control& shown = w.add(rt::ControlKind::String, g.countEquate, {}, group);
  shown.picture = "@n2";
  shown.use = rt::ref(count);
  w.add(rt::ControlKind::Prompt, std::string(g.group) + ":After", "digits.  Please indicate how you wish to make this change.",
        group);
  w.add(rt::ControlKind::Prompt, g.promptEquate, count == 1 ? "Add This Character:" : "Add These Characters:", group);
  rt::Control& entry = w.add(rt::ControlKind::Entry, g.stringEquate, {}, group);
  entry.picture = "@s10";
  entry.use = rt::ref(characters);
  rt::Control& option = w.add(rt::ControlKind::Option, g.locationEquate, g.locationCaption, group);
  option.use = rt::ref(location);
  w.add(rt::ControlKind::Radio, std::string(g.locationEquate) + ":Front", g.front, option.number()).value = "0";
  w.add(rt::ControlKind::Radio, std::string(g.locationEquate) + ":Behind", g.behind, option.number()).value = "1";
  if (count == 0) w.control(g.group).disabled = true;
  else characters = std::string(static_cast<std::size_t>(count), '0');
}

// True when the characters are as many as the count.
bool rightCount(const rt::Str<10>& characters, rt::Byte count) {
  return characters.clipped().size() == static_cast<std::size_t>(count);
}

}  // namespace

std::string exclusiveJobAccessText() {
  return "Kestrin cannot gain exclusive access to all|the required data files at this time.";
}

std::string completeJobLengtheningText() {
  return "If 'Continue' is pressed, all Kestrin files will |now be permanently updated to the new Job Number / Cost "
         "Code structure.";
}

void ChangeJobNumber() {
  SetupState& state = setup();
  const int oldJob = state.SavedJobIdLen, oldCode = state.SavedCostCodeLen;
  // Without the job-cost window's hand-over every blank field would count as a value of length 0: the call
  // changes nothing.
  if (oldJob == 0 && oldCode == 0) return;
  // A new length below the old one adds nothing (its group is disabled) instead of wrapping round as a byte.
  rt::Byte JOBDIGITCHANGE = static_cast<rt::Byte>(std::max(0, SYS.JobNumberDigits - oldJob));
  rt::Byte CODEDIGITCHANGE = static_cast<rt::Byte>(std::max(0, SYS.CostCodeDigits - oldCode));

  rt::OpenFiles files(jobLengtheningFiles());
  if (!files.ok()) {
    rt::message(files.message(), kJobWindowTitle, rt::icon::Hand);
    return;
  }
  rt::Str<10> JobString, CodeString;
  rt::Byte JOBLOCATION = 0, CODELOCATION = 0;
  rt::Str<20> FILENAME;
  rt::Real PERCENTCOMPLETE = 0;

  rt::Window w(kJobWindowTitle);
  w.icon = "jc.ico";
  addDigitGroup(w, kJobGroup, JOBDIGITCHANGE, JobString, JOBLOCATION);
  addDigitGroup(w, kCodeGroup, CODEDIGITCHANGE, CodeString, CODELOCATION);
  w.add(rt::ControlKind::Prompt, "?PROMPT9", "File Being Converted:");
  rt::Control& fileName = w.add(rt::ControlKind::String, "?FILENAME");
  fileName.picture = "@s20";
  fileName.use = rt::ref(FILENAME);
  rt::Control& percent = w.add(rt::ControlKind::String, "?PERCENTCOMPLETE:String");
  percent.picture = "@n4~%~";
  percent.use = rt::ref(PERCENTCOMPLETE);
  rt::Control& bar = w.add(rt::ControlKind::Progress, "?PERCENTCOMPLETE");
  bar.rangeHigh = 100;
  bar.use = rt::ref(PERCENTCOMPLETE);
  w.add(rt::ControlKind::Button, "?PROCEED", "Proceed");
  w.add(rt::ControlKind::Button, "?CANCEL", "Cancel");
  for (const char* equate : kJobRunControls) w.control(equate).hidden = true;

  auto idle = [&] {
    for (const char* equate : kJobRunControls) w.hide(equate);
    rt::setCursor(rt::Cursor::Arrow);
  };

  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?JobString") || e->on("?CodeString")) {
      const bool jobs = e->on("?JobString");
      rt::Str<10>& characters = jobs ? JobString : CodeString;
      const rt::Byte count = jobs ? JOBDIGITCHANGE : CODEDIGITCHANGE;
      if (!rightCount(characters, count)) {
        characters = std::string(static_cast<std::size_t>(count), '0');
        w.select(jobs ? "?JobString" : "?CodeString");
      }
    } else if (e->on("?CANCEL")) {
      w.post(rt::ev::CloseWindow);
    } else if (e->on("?PROCEED")) {
      // The counts are checked again without a word: the field that is wrong is selected.
      if (!rightCount(JobString, JOBDIGITCHANGE)) {
        w.select("?JobString");
        continue;
      }
      if (!rightCount(CodeString, CODEDIGITCHANGE)) {
        w.select("?CodeString");
        continue;
      }
      JobLengthening run;
      run.oldJobLength = oldJob;
      run.jobDigitChange = JOBDIGITCHANGE;
      run.jobString = JobString.str();
      run.jobAtEnd = JOBLOCATION == 1;
      run.oldCostCodeLength = oldCode;
      run.codeDigitChange = CODEDIGITCHANGE;
      run.codeString = CodeString.str();
      run.codeAtEnd = CODELOCATION == 1;
      // Asked before the run, not once it has run: the run's transaction holds the whole data set's write
      // lock, and every other station's write would wait for the answer, and past its wait fail. The
      // question dismissed without a button counts as Undo.
      const int go =
          rt::message(completeJobLengtheningText(), "Complete the Process?", rt::icon::Question, "&Continue|&Undo");
      if (go != 1) continue;
      rt::setCursor(rt::Cursor::Wait);
      const kesdata::CompanyWrite write = beginJobLengthening();
      if (write.result == kesdata::CompanyWrite::Result::Locked) {
        rt::setCursor(rt::Cursor::Arrow);
        rt::message(exclusiveJobAccessText(), "Exclusive File Access Required", rt::icon::Information);
        continue;
      }
      PERCENTCOMPLETE = 0;
      if (write.begun())
        for (const char* equate : kJobRunControls) w.unhide(equate);
      LengtheningProgress progress;
      // The window is redrawn when a shown figure changes, not for every record of a large ledger.
      std::tuple<int, std::string> shown{-1, {}};
      progress.redisplay = [&] {
        std::tuple<int, std::string> now{static_cast<int>(progress.whole), progress.fileName};
        if (now == shown) return;
        shown = now;
        PERCENTCOMPLETE = progress.whole;
        FILENAME = progress.fileName;
        w.display();
      };
      const JobRunResult result = write.begun() ? rewriteJobs(run, progress, state.DictionaryCostCodeLen)
                                                : refusedJobLengthening(write, run, state.DictionaryCostCodeLen);
      if (result.outcome != LengtheningResult::Done) {
        if (write.begun()) undoJobLengthening();
        idle();
        if (result.outcome == LengtheningResult::NothingToLengthen)
          rt::message(result.status.message, "Job Numbers Not Changed", rt::icon::Exclamation);
        else
          rt::message(result.status.message + "||No job number or cost code has been changed.", kJobWindowTitle, rt::icon::Hand);
        continue;
      }
      if (const rt::Status kept = keepJobLengthening(result); !kept.ok()) {
        idle();
        rt::message(kept.message + "||No job number or cost code has been changed.", kJobWindowTitle, rt::icon::Hand);
        continue;
      }
      static constexpr std::string_view kLengthGlobals[] = {"COSTCODELEN", "JOBIDLEN"};
      kesdata::mirrorCompanyRecord(kLengthGlobals);
      state.DigitsConversionDone = 1;
      idle();
      w.post(rt::ev::CloseWindow);
    }
  }
  w.close();
}

}  // namespace kesm2
