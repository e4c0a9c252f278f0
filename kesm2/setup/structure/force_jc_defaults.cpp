// ForceJCDefaults: copies the company's default job-cost accounts and burden of the calling thread's
// SYSTEMS buffer into the jobs (their income account), the cost codes of the dictionary and the jobs'
// budget lines, as the user ticks, optionally with each job's department digits in its accounts.
//
// The run is one transaction over JCHEADER, JCCOST and JCCODE: when it cannot begin within 5 seconds, when
// the company record is no longer the one the buffer was read from (another window has changed it since),
// or a record cannot be written, nothing is written, the message says why and "Process Complete" is not
// shown. Refused before the transaction begins: the department digits without a department segment of 2 or
// 3, a $/unit burden too large for the amounts of a cost code. Refused inside it, checked in each record
// before the record is written, the run then rolled back with nothing written: an account the run would
// write, a job's department digits placed in it or not, that is not in the chart of accounts (the standard
// warning names the option, the value and the file). Every record is written through its file manager; a
// write it refuses ends the run, rolled back, with its own words alone.
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/structure/cost_code_defaults.h"
#include "kesm2/setup/structure/cost_code_windows.h"
#include "kesm2/setup/structure/forced_names.h"
#include "kesm2/setup/structure/rewrite_pass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/company_save.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

using kesdata::JCC;
using kesdata::JCD;
using kesdata::JCH;
using kesdata::SYS;

constexpr std::string_view kForceJCTitle = "Force Default Accounts";

// The eight boxes: the seven processes and the department digits.
struct ForceJCChoice {
  rt::Byte FORCEACCOUNTS = 0;
  rt::Byte FORCEBURDENPERCENT = 0;
  rt::Byte FORCEUNITBURDEN = 0;
  rt::Byte FORCEHEADER = 0;
  rt::Byte FORCEACCOUNTSBUDGET = 0;
  rt::Byte FORCEBURDENPERCENTAGESBUDGET = 0;
  rt::Byte FORCEUNITBURDENBUDGET = 0;
  rt::Byte FORCEDEPARTMENTS = 0;

  bool anyProcess() const {
    return FORCEACCOUNTS || FORCEBURDENPERCENT || FORCEUNITBURDEN || FORCEHEADER || FORCEACCOUNTSBUDGET ||
           FORCEBURDENPERCENTAGESBUDGET || FORCEUNITBURDENBUDGET;
  }

  // The fields of the company record the ticked processes take their values from.
  std::vector<std::string_view> takes() const {
    std::vector<std::string_view> fields =
        codeDefaultFields({FORCEACCOUNTS || FORCEACCOUNTSBUDGET, FORCEBURDENPERCENT || FORCEBURDENPERCENTAGESBUDGET,
                           FORCEUNITBURDEN || FORCEUNITBURDENBUDGET});
    if (FORCEHEADER) fields.push_back("JobIncome");
    if (FORCEDEPARTMENTS)
      for (std::string_view f : {"DepartmentSegment", "Segment1Digits", "Segment2Digits", "Segment3Digits"}) fields.push_back(f);
    return fields;
  }
};

rt::FieldRef systemsField(std::string_view name) {
  return rt::FieldRef(*kesdata::SYSTEMS_DECL.layout.find(name), kesdata::SYSTEMS_DECL.buffer());
}

// The walks inside the transaction, in one pass: each record takes its values as the run writes them, every
// account among them is checked to be on file, and the record is written through its file manager (which
// keeps the references between files and remakes a budget line's combined key and entry mask from its job,
// cost code, type and group). The first refusal or failure ends the run, whose transaction the caller
// rolls back: nothing is written then. The fields and the defaults of each cost type are found once.
class ForceJCRun {
 public:
  explicit ForceJCRun(const ForceJCChoice& c)
      : c_(c),
        codeDefaults_({c.FORCEACCOUNTS == 1, c.FORCEBURDENPERCENT == 1, c.FORCEUNITBURDEN == 1}),
        income_(ForcedNamesCheck::field(kesdata::JCHEADER_DECL, "IncomeControl")),
        lineAccount_(ForcedNamesCheck::field(kesdata::JCCOST_DECL, "ControlAccount")),
        jobsFile_(abc::access(kesdata::JCHEADER_DECL)),
        codesFile_(abc::access(kesdata::JCCODE_DECL)),
        linesFile_(abc::access(kesdata::JCCOST_DECL)) {
    digits_ = {SYS.DepartmentSegment, SYS.Segment1Digits, SYS.Segment2Digits, SYS.Segment3Digits};
    for (std::size_t i = 0; i < kCostTypes.size(); ++i) {
      const CostTypeDefault& d = *costTypeDefault(kCostTypes[i]);
      CostType& type = types_[i];
      type.caption = openJobsAccountCaption(d);
      type.codeAccount = ForcedNamesCheck::field(kesdata::JCCODE_DECL, d.controlAccount);
      type.openAccount = systemsField(d.openAccount);
      type.burdens = !d.burdenPercent.empty();
      if (type.burdens) {
        type.burdenPercent = systemsField(d.burdenPercent);
        type.unitBurden = systemsField(d.unitBurden);
      }
    }
  }

  // The walks the ticked processes call for, in the order jobs, cost codes, budget lines.
  bool all() {
    return (!c_.FORCEHEADER || jobs()) &&
           (!(c_.FORCEACCOUNTS || c_.FORCEBURDENPERCENT || c_.FORCEUNITBURDEN) || costCodes()) &&
           (!(c_.FORCEACCOUNTSBUDGET || c_.FORCEBURDENPERCENTAGESBUDGET || c_.FORCEUNITBURDENBUDGET) || budgetLines());
  }

  // Why the run ended: an account not on file (checkRefused, said by showRefusal), a write the file
  // managers refused (writeRefused: they have said it), or a failure (message()).
  bool checkRefused() const { return checkRefused_; }
  bool writeRefused() const { return writeRefused_; }
  void showRefusal(std::string_view caption) const { names_.showRefusal(caption); }
  const std::string& message() const { return message_; }

 private:
  // A cost type's defaults: its caption as the options window calls its account, the cost code's field the
  // account goes into, and the SYSTEMS fields of its account and burden.
  struct CostType {
    std::string caption;
    ForcedNamesCheck::Field codeAccount;
    rt::FieldRef openAccount, burdenPercent, unitBurden;
    bool burdens = false;
  };

  bool jobs() {
    rt::CLEAR(kesdata::JCHEADER_DECL);
    rt::Scan scan(kesdata::JCHEADER_DECL);
    while (scan.next()) {
      JCH.IncomeControl = account(SYS.JobIncome.view(), JCH.DepartmentID.view());
      if (!onFile(income_, "Job Income", JCH.JobID.view())) return false;
      if (!write(jobsFile_, " Saving JCHeader")) return false;
    }
    return read(scan);
  }

  bool costCodes() {
    rt::CLEAR(kesdata::JCCODE_DECL);
    rt::Scan scan(kesdata::JCCODE_DECL);
    while (scan.next()) {
      codeDefaults_.set();
      if (c_.FORCEACCOUNTS)
        for (const CostType& type : types_)
          // The dictionary takes the defaults as they are: no job, no department digits.
          if (!onFile(type.codeAccount, type.caption, {})) return false;
      if (!write(codesFile_, " Saving JCCode")) return false;
    }
    return read(scan);
  }

  bool budgetLines() {
    rt::CLEAR(kesdata::JCCOST_DECL);
    rt::Scan scan(kesdata::JCCOST_DECL);
    while (scan.next()) {
      const std::size_t at = JCC.CostType.view().empty() ? kCostTypes.npos : kCostTypes.find(JCC.CostType.view()[0]);
      CostType* type = at == kCostTypes.npos ? nullptr : &types_[at];
      if (type && c_.FORCEACCOUNTSBUDGET) {
        std::string department;
        if (c_.FORCEDEPARTMENTS) {
          // The line's own job gives the department; a line whose job is gone has none.
          rt::CLEAR(kesdata::JCHEADER_DECL);
          JCH.JobID = JCC.JobID;
          rt::GET(kesdata::JCH_Key::KeyJobID);
          if (rt::ErrorCode() == 0) department = JCH.DepartmentID.clip();
          else if (rt::ErrorCode() != rt::kRecordNotFound) return failed(rt::fileErrorMessage("Reading", kesdata::JCHEADER_DECL));
        }
        JCC.ControlAccount = account(type->openAccount.text(), department);
        if (!onFile(lineAccount_, type->caption, JCC.JobID.view())) return false;
      }
      if (type && type->burdens) {
        if (c_.FORCEBURDENPERCENTAGESBUDGET) JCC.PercentBurden = type->burdenPercent.number();
        if (c_.FORCEUNITBURDENBUDGET) JCC.UnitBurden = type->unitBurden.number();
      }
      if (!write(linesFile_, " Saving JCCost")) return false;
    }
    return read(scan);
  }

  static constexpr std::string_view kCostTypes = kCostTypeLetters;

  std::string account(std::string_view defaultAccount, std::string_view department) const {
    if (!c_.FORCEDEPARTMENTS) return std::string(defaultAccount);
    // The window refused the departments without a segment of 2 or 3 before the run began.
    return departmentAccount(defaultAccount, department, digits_).value_or(std::string(defaultAccount));
  }
  // The account now in the field must be on file. A job's department digits make an account of that job's,
  // and the refusal names the job.
  bool onFile(const ForcedNamesCheck::Field& field, std::string_view option, std::string_view job) {
    if (names_.holds(field, option, c_.FORCEDEPARTMENTS ? job : std::string_view())) return true;
    checkRefused_ = true;
    return false;
  }
  // The record through its file manager.
  bool write(abc::FileManager& manager, std::string_view suffix) {
    if (manager.TryUpdate() == abc::LevelBenign) return true;
    if (manager.Refused()) {
      writeRefused_ = true;
      return false;
    }
    return failed(rt::Error() + std::string(suffix));
  }
  bool read(const rt::Scan& scan) { return scan.failed() ? failed(scan.message("Reading")) : true; }
  bool failed(std::string text) {
    message_ = std::move(text);
    return false;
  }

  const ForceJCChoice& c_;
  DepartmentDigits digits_;
  CodeDefaultsSetter codeDefaults_;
  ForcedNamesCheck::Field income_, lineAccount_;
  abc::FileManager &jobsFile_, &codesFile_, &linesFile_;
  std::array<CostType, kCostTypes.size()> types_;
  ForcedNamesCheck names_;
  bool checkRefused_ = false;
  bool writeRefused_ = false;
  std::string message_;
};

class ForceJCDefaultsWindow : public ProceedCancelWindow {
 public:
  explicit ForceJCDefaultsWindow(rt::Window& w) : ProceedCancelWindow(w, "ForceJCDefaults") {}
  void Open() override;

 private:
  void build() override;
  void proceed() override;

  ForceJCChoice choice_;
};

// The files open through their relation managers for the window's life, so that the run's writes go
// through their file managers; a file that cannot be opened is said by its manager and the window ends.
void ForceJCDefaultsWindow::Open() {
  for (const rt::FileDecl* file :
       {&kesdata::JCCODE_DECL, &kesdata::JCCOST_DECL, &kesdata::SYSTEMS_DECL, &kesdata::JCHEADER_DECL})
    if (AddFile(abc::relate(*file)) != abc::LevelBenign) {
      Dead = true;
      return;
    }
  ProceedCancelWindow::Open();
}

void ForceJCDefaultsWindow::build() {
  rt::Window& w = Win();
  w.title = std::string(kForceJCTitle);
  w.icon = "jc.ico";
  w.add(rt::ControlKind::Prompt, "?PROMPT1",
        "This process will force the entered General Ledger Control Accounts into all Job Cost Codes both in the Cost "
        "Code Dictionary and currently budgeted on jobs.");
  w.add(rt::ControlKind::Prompt, "?PROMPT2", "Select the process or processes you wish to perform and click proceed.");
  struct Box {
    const char* equate;
    const char* caption;
    rt::Byte* use;
  };
  const int dictionary = w.add(rt::ControlKind::Group, "?GROUP1", "Cost Code Dictionary").number();
  for (const Box& b : {Box{"?FORCEACCOUNTS", "Force GL Account Numbers", &choice_.FORCEACCOUNTS},
                       Box{"?FORCEBURDENPERCENT", "Force Burden Percentages", &choice_.FORCEBURDENPERCENT},
                       Box{"?FORCEUNITBURDEN", "Force $/Unit Burden Amounts", &choice_.FORCEUNITBURDEN}})
    w.add(rt::ControlKind::Check, b.equate, b.caption, dictionary).use = rt::ref(*b.use);
  const int jobs = w.add(rt::ControlKind::Group, "?GROUP2", "Existing Jobs").number();
  for (const Box& b :
       {Box{"?FORCEHEADER", "Force Job Income Account", &choice_.FORCEHEADER},
        Box{"?FORCEACCOUNTSBUDGET", "Force Accounts on Budgeted Cost Codes", &choice_.FORCEACCOUNTSBUDGET},
        Box{"?FORCEBURDENPERCENTAGESBUDGET", "Force Burden Percentages on Budgeted Cost Codes",
            &choice_.FORCEBURDENPERCENTAGESBUDGET},
        Box{"?FORCEUNITBURDENBUDGET", "Force $/Unit Burden Amounts on Budgeted Cost Codes", &choice_.FORCEUNITBURDENBUDGET}})
    w.add(rt::ControlKind::Check, b.equate, b.caption, jobs).use = rt::ref(*b.use);
  rt::Control& departments =
      w.add(rt::ControlKind::Check, "?FORCEDEPARTMENTS", "Force Department Digits on all Departmentalized Jobs");
  departments.use = rt::ref(choice_.FORCEDEPARTMENTS);
  departments.disabled = SYS.IncomeStatementDepartments != 1;
  const int proceedButton = w.add(rt::ControlKind::Button, "?Proceed", "&Proceed").number();
  w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  Navigator().AddExcludedControl(proceedButton);
}

void ForceJCDefaultsWindow::proceed() {
  const std::string title(kForceJCTitle);
  if (!choice_.anyProcess()) {
    rt::message("You must select at least one process to perform", "Select Process", rt::icon::Exclamation);
    return;
  }
  if (choice_.FORCEDEPARTMENTS && SYS.DepartmentSegment != 2 && SYS.DepartmentSegment != 3) {
    rt::message("The department digits can be forced only when the department number is in segment 2 or 3 of the "
                "account number (General Ledger options).||Nothing has been changed.",
                title, rt::icon::Exclamation);
    return;
  }
  if (choice_.FORCEUNITBURDEN || choice_.FORCEUNITBURDENBUDGET) {
    if (const auto refusal = unitBurdenTooLarge()) {
      rt::message(*refusal, title, rt::icon::Exclamation);
      return;
    }
  }
  if (rt::message("Are you sure you wish to proceed?", "Confirm Proceed", rt::icon::Question, "&Yes|&No", 2) != 1) return;

  rt::setCursor(rt::Cursor::Wait);
  struct RestoreCursor {
    ~RestoreCursor() { rt::setCursor(rt::Cursor::Arrow); }
  } restoreCursor;
  // The defaults come from the caller's buffer: when another window has written one the run takes since
  // the buffer was read (the accounts lengthened), it may no longer exist.
  const std::vector<std::string_view> takes = choice_.takes();
  const kesdata::CompanyWrite write =
      kesdata::beginCompanyWrite({&kesdata::JCHEADER_DECL, &kesdata::JCCOST_DECL, &kesdata::JCCODE_DECL},
                                 kesdata::CompanyWriteOf::OtherRecords, takes);
  if (!write.begun()) {
    // Nothing is written without the transaction: another station holds the files.
    const std::string why = write.result == kesdata::CompanyWrite::Result::Locked ? write.message + " Logging Out Files" : write.message;
    std::string text = why + std::string(kNothingChanged);
    if (const kesdata::RecordOnFileShown shown = kesdata::readRecordAfterRefusal(title); shown.shown)
      text += "||The company options on file are shown now. " + kesdata::ownChangesKeptText(shown.changedBothWays);
    rt::message(text, title, rt::icon::Hand);
    return;
  }
  // Every account the run writes is checked inside the transaction before its record is written: one that
  // is not on file ends the run, rolled back, with nothing written.
  ForceJCRun run(choice_);
  if (!run.all()) {
    rt::ROLLBACK();
    // A write the file managers refused is said by them already.
    if (run.checkRefused()) run.showRefusal(title);
    else if (!run.writeRefused()) rt::message(run.message() + std::string(kNothingChanged), title, rt::icon::Hand);
    return;
  }
  rt::COMMIT();
  if (rt::ErrorCode() != 0) {
    rt::message(rt::fileErrorMessage("Committing", kesdata::JCCODE_DECL) + std::string(kNothingChanged), title, rt::icon::Hand);
    return;
  }
  rt::setCursor(rt::Cursor::Arrow);
  rt::message("Process Complete", title, rt::icon::None, "&OK");
  Response = abc::RequestCompleted;
  Win().post(rt::ev::CloseWindow);
}

}  // namespace

void ForceJCDefaults() {
  rt::Window w;
  ForceJCDefaultsWindow manager(w);
  try {
    manager.Run();
  } catch (const std::exception& ex) {
    // Nothing escapes a window procedure: the error is shown and the window ends.
    rt::message(std::string("ForceJCDefaults: ") + rt::windowFailed(ex, w.title), std::string(kForceJCTitle), rt::icon::Hand);
    manager.Kill();
  }
}

}  // namespace kesm2
