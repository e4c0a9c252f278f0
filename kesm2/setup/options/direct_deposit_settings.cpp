// The direct-deposit settings window: the cash account with its description, the employees paid by
// direct deposit in a list of the window's own, and the checking accounts in a browse of the chart.
#include "kesm2/setup/options/direct_deposit_settings.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/options/account_lookup.h"
#include "kesm2/setup/options/call_export.h"
#include "platform/kesdata/callers_place.h"
#include "platform/kesdata/company_save.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/classlib/window/record_edit.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/glbank.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/kits/autoentry/easy_autoentry.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

using kesdata::PRE;
using kesdata::SYS;

constexpr std::string_view kDirectDepositProcedure = "UpdateDirectDepositSettings";
constexpr std::string_view kDirectDepositTitle = "Direct Deposit Setup";
constexpr std::string_view kDirectDepositCashEquate = "?SYS:PRDDCash";
constexpr std::string_view kDirectDepositEmployeeList = "?EmployeeList";
constexpr std::string_view kDirectDepositAccountList = "?AccountList";
constexpr std::size_t kDirectDepositNameWidth = 60;

struct DirectDepositEmployee {
  rt::Long employee = 0;
  std::string name;
  std::string sortKey;
};

// The employees paid by direct deposit, in file order, then sorted by their sort key; an employee the
// payroll rights withhold from the user (an executive, from a user without the executive right) is left out.
std::vector<DirectDepositEmployee> directDepositEmployees(const kesdata::PayrollRights& rights) {
  std::vector<DirectDepositEmployee> rows;
  rt::Scan employees(kesdata::PREMP_DECL);
  while (employees.next()) {
    if (PRE.DirectDeposit == 0 || kesdata::withholdsRecord(rights, kesdata::PREMP_DECL)) continue;
    rt::Str<kDirectDepositNameWidth> name;
    name = directDepositName(PRE.FirstName.view(), PRE.Middle.view(), PRE.LastName.view(), PRE.FullName.view());
    std::string sortKey = PRE.LastName.clip() + PRE.FirstName.clip() + PRE.Middle.str();
    rows.push_back({static_cast<rt::Long>(PRE.EmployeeID), name.clip(), std::move(sortKey)});
  }
  if (employees.failed()) rt::message(employees.message("Reading"), kDirectDepositTitle, rt::icon::Hand);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const DirectDepositEmployee& a, const DirectDepositEmployee& b) { return a.sortKey < b.sortKey; });
  return rows;
}

class DirectDepositWindow : public LibraryWindow {
 public:
  explicit DirectDepositWindow(rt::Window& w)
      : LibraryWindow(w, std::string(kDirectDepositProcedure)),
        accounts_(*this, std::string(kDirectDepositAccountList), kesdata::GLMASTER_DECL) {
    accounts_.AddField("AccountNumber", "Account", "@s12");
    accounts_.AddField("Description", "Description", "@s30");
    accounts_.AddSortOrder(kesdata::GLM_Key::KeyAccount);
    accounts_.AddLocator(abc::LocatorKind::Step);
    accounts_.SetFilter("(GLM:CheckingAccount=1)");
    accounts_.SetOddRowColor(abc::kColorBtnFace);
    accounts_.SetHeaderSort(true);
    AddItem(accounts_);
  }

  void Open() override;
  int TakeAccepted() override;
  int TakeEvent() override;

  bool saved = false;
  kesdata::CompanyRecordBase readBase;  // the record this window read last (at opening, again after a refusal)

 private:
  void build();
  void buildEmployeeList();
  void showDescription();
  void editEmployee(rt::Long employee, bool listIt);
  void changeBankDetails();

  abc::BrowseClass accounts_;
  const kesdata::PayrollRights rights_ = kesdata::currentPayrollRights();
  std::vector<DirectDepositEmployee> employees_;
  rt::Str<40> description_;
  bool recordOnFile_ = false;
};

void DirectDepositWindow::build() {
  rt::Window& w = Win();
  w.title = std::string(kDirectDepositTitle);
  w.icon = "pr.ico";
  w.add(rt::ControlKind::Prompt, std::string(kDirectDepositCashEquate) + ":Prompt", "Cash Account for Direct Deposits");
  rt::Control& cash = w.add(rt::ControlKind::Entry, std::string(kDirectDepositCashEquate));
  cash.picture = "@s12";
  cash.use = rt::ref(SYS.PRDDCash);
  cash.alert(rt::key::F2);
  w.add(rt::ControlKind::Button, lookupButtonOf("PRDDCash")).icon = "Lookup.ico";
  rt::Control& description = w.add(rt::ControlKind::String, "?ACCOUNTDESCRIPTION");
  description.picture = "@s40";
  description.use = rt::ref(description_);
  const int employeeGroup = w.add(rt::ControlKind::Group, "?EmployeeGroup", "Direct Deposit Employees").number();
  rt::Control& employees = w.add(rt::ControlKind::List, std::string(kDirectDepositEmployeeList), {}, employeeGroup);
  employees.setFormat("32R(2)|M*~Employee~@n7@240L(2)|M*~Name~@s60@");
  employees.alert(rt::key::MouseLeft2);
  const int accountGroup =
      w.add(rt::ControlKind::Group, "?AccountGroup", "Checking Account Direct Deposit Settings").number();
  w.add(rt::ControlKind::List, std::string(kDirectDepositAccountList), {}, accountGroup);
  w.add(rt::ControlKind::Button, "?INSERTEMPLOYEE", "Add", employeeGroup);
  w.add(rt::ControlKind::Button, "?CHANGEEMPLOYEE", "Change", employeeGroup);
  w.add(rt::ControlKind::Button, "?CHANGEACCOUNT", "Change Attributes", accountGroup);
  w.add(rt::ControlKind::Button, "?OK", "OK");
  w.add(rt::ControlKind::Button, "?HELP", "Help");
  w.helpTopic = "html/SU_Miscellaneous_Payroll.htm#su_direct_deposit";
}

// The list's rows: odd rows shaded in the colour of 3-D faces.
void DirectDepositWindow::buildEmployeeList() {
  employees_ = directDepositEmployees(rights_);
  rt::Control& list = Win().control(kDirectDepositEmployeeList);
  list.rows.clear();
  for (std::size_t i = 0; i < employees_.size(); ++i) {
    const long background = i % 2 == 0 ? abc::kColorBtnFace : -1;
    list.rows.push_back(rt::ListRow{{rt::Cell{std::to_string(employees_[i].employee), -1, background},
                                     rt::Cell{employees_[i].name, -1, background}}});
  }
  list.selected = employees_.empty() ? 0 : 1;
}

void DirectDepositWindow::showDescription() {
  kesdata::GLM.AccountNumber = SYS.PRDDCash.view();
  rt::GET(kesdata::GLM_Key::KeyAccount);
  description_ = rt::ErrorCode() == 0 ? kesdata::GLM.Description.view() : std::string_view{};
}

void DirectDepositWindow::Open() {
  build();
  for (const rt::FileDecl* file : {&kesdata::SYSTEMS_DECL, &kesdata::GLMASTER_DECL, &kesdata::PREMP_DECL,
                                   &kesdata::GLBANK_DECL}) {
    abc::FileManager& manager = abc::access(*file);
    if (!manager.Errors()) manager.SetErrors(&Errors());
    if (AddFile(abc::relate(*file)) != abc::LevelBenign) {
      Dead = true;
      return;
    }
  }
  buildEmployeeList();
  const kesdata::CompanyRecord company = kesdata::readCompanyRecord();
  if (company.failed()) {
    rt::message(company.message, kDirectDepositTitle, rt::icon::Hand);
    Dead = true;
    return;
  }
  recordOnFile_ = company.found();
  readBase = kesdata::companyRecordBase();
  showDescription();
  Navigator().AddExcludedControl(Win().number("?OK"));
  kits::EasyAutoEntryClass autoEntry;
  autoEntry.InitSection(kDirectDepositProcedure, kDirectDepositCashEquate, 0);
  autoEntry.RegControl(kDirectDepositCashEquate, "PRDDCash", 0, 0);
  LibraryWindow::Open();
}

int DirectDepositWindow::TakeEvent() {
  const rt::Event& e = Event();
  if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::F2 && e.on(kDirectDepositCashEquate)) {
    Win().post(rt::ev::Accepted, lookupButtonOf("PRDDCash"));
    return abc::LevelBenign;
  }
  if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::MouseLeft2 && e.on(kDirectDepositEmployeeList)) {
    Win().post(rt::ev::Accepted, "?CHANGEEMPLOYEE");
    return abc::LevelBenign;
  }
  return LibraryWindow::TakeEvent();
}

// Reads the employee, lets the direct-deposit window edit him and rewrites him over the record as read.
// `listIt`: an employee now paid by direct deposit is listed and selected. Every way to an employee (Add,
// Change, a double click) comes here: one the payroll rights withhold from the user, chosen however he
// reached the window's hand (another station made him an executive after the list was built), is refused,
// and nothing is written.
void DirectDepositWindow::editEmployee(rt::Long employee, bool listIt) {
  rt::CLEAR(kesdata::PREMP_DECL);
  PRE.EmployeeID = static_cast<rt::UShort>(employee);
  if (abc::access(kesdata::PREMP_DECL).Fetch(kesdata::PRE_Key::KeyEmployeeID) != abc::LevelBenign) return;
  abc::RecordEdit edit(kesdata::PREMP_DECL);
  if (!edit.Read()) return;
  for (;;) {
    if (kesdata::refusesToOpen(rights_, kesdata::PREMP_DECL)) return;
    // The employee's row is rewritten only when his direct deposit was completed: a cancelled window has
    // put the buffer back, and a rewrite would put back what another station changed in the row meanwhile.
    abc::GLOBALRESPONSE = 0;
    callExport("UPDATEDIRECTDEPOSIT@F");
    if (abc::GLOBALRESPONSE != abc::RequestCompleted) return;
    const abc::RecordEdit::Outcome outcome = edit.Save();
    if (outcome == abc::RecordEdit::Outcome::Saved || outcome == abc::RecordEdit::Outcome::Unchanged) break;
    // Another station changed the employee meanwhile: his record on file, with the user's own changes kept,
    // is shown in the direct-deposit window again (the refusal said so), whose OK saves both. Deleted or not
    // written: said.
    if (outcome != abc::RecordEdit::Outcome::Refused) return;
  }
  if (!listIt || PRE.DirectDeposit == 0) return;
  buildEmployeeList();
  for (std::size_t i = 0; i < employees_.size(); ++i)
    if (employees_[i].employee == employee) Win().control(kDirectDepositEmployeeList).selected = static_cast<int>(i) + 1;
}

// The bank form of the highlighted checking account: a new bank row for an account without one (the
// account handed over in ACCOUNTFIELD), else its row.
void DirectDepositWindow::changeBankDetails() {
  if (!accounts_.Selected() || !accounts_.UpdateBuffer()) return;
  kesdata::JOBFIELD = "G";
  kesdata::GLBK.AccountNumber = kesdata::GLM.AccountNumber.view();
  rt::GET(kesdata::GLBK_Key::KeyAccount);
  if (rt::ErrorCode() == 0) {
    abc::GLOBALREQUEST = abc::ChangeRecord;
  } else {
    rt::CLEAR(kesdata::GLBANK_DECL);
    kesdata::ACCOUNTFIELD = kesdata::GLM.AccountNumber.view();
    abc::GLOBALREQUEST = abc::InsertRecord;
  }
  callExport("UPDATEBANKINFO@F");
}

int DirectDepositWindow::TakeAccepted() {
  const rt::Event& e = Event();
  rt::Window& w = Win();
  if (e.on(kDirectDepositCashEquate)) {
    showDescription();
    if (!acceptAccount(w, kDirectDepositCashEquate, rt::ref(SYS.PRDDCash), false)) return abc::LevelNotify;
    showDescription();
  } else if (e.on(lookupButtonOf("PRDDCash"))) {
    if (lookUpAccount(rt::ref(SYS.PRDDCash))) w.post(rt::ev::Accepted, kDirectDepositCashEquate);
  } else if (e.on("?INSERTEMPLOYEE")) {
    abc::GLOBALREQUEST = abc::SelectRecord;
    callExport("BROWSEPREMP@F");
    if (abc::GLOBALRESPONSE == abc::RequestCompleted) editEmployee(static_cast<rt::Long>(PRE.EmployeeID), true);
  } else if (e.on("?CHANGEEMPLOYEE")) {
    const int row = w.control(kDirectDepositEmployeeList).selected;
    if (row >= 1 && static_cast<std::size_t>(row) <= employees_.size())
      editEmployee(employees_[static_cast<std::size_t>(row - 1)].employee, false);
  } else if (e.on("?CHANGEACCOUNT")) {
    changeBankDetails();
    accounts_.ResetFromFile();
  } else if (e.on("?HELP")) {
    kits::ShowHelpTopic(w.helpTopic);
  } else if (e.on("?OK")) {
    // Without a company record on file there is nothing to rewrite: OK closes and says nothing. A
    // rewrite of the record read at opening that fails is shown and keeps the window open, so that the
    // cash account chosen is not lost without a word. One refused because another window or station
    // changed the record since it was read shows the record on file, as the refusal says.
    if (recordOnFile_) {
      const kesdata::CompanySave result = kesdata::saveCompanyRecord({.procedure = kDirectDepositProcedure});
      if (result == kesdata::CompanySave::Refused) {
        readBase = kesdata::companyRecordBase();
        showDescription();
        w.display();
      }
      if (result != kesdata::CompanySave::Saved) return abc::LevelNotify;
      saved = true;
    }
    Response = abc::RequestCompleted;
    w.post(rt::ev::CloseWindow);
    return abc::LevelBenign;
  }
  w.display();
  return LibraryWindow::TakeAccepted();
}

}  // namespace

std::string directDepositName(std::string_view first, std::string_view middle, std::string_view last,
                              std::string_view full) {
  const std::string firstName(rt::clipView(first)), middleName(rt::clipView(middle)), lastName(rt::clipView(last));
  const std::string initialForm = firstName + " " + (middle.empty() ? std::string(" ") : rt::sub(middle, 1, 1)) + ".";
  std::string fullName(full);
  if (fullName.size() < initialForm.size()) fullName.resize(initialForm.size(), ' ');
  if (fullName.compare(0, initialForm.size(), initialForm) == 0)
    return lastName + ", " + firstName + (middleName.empty() ? "" : " " + middleName + ".");
  const std::size_t at = lastName.empty() ? std::string::npos : std::string(full).find(lastName, 1);
  return lastName + ", " + (at == std::string::npos ? std::string() : std::string(full.substr(0, at)));
}

void UpdateDirectDepositSettings() {
  // The caller's company record (an option window's, with its unsaved edits) waits while this window
  // works on the record as it is on file. Run in its caller's place, there is no caller's copy to wait:
  // the buffer stays as this window saved (or read) it.
  const bool inCallersPlace = kesdata::runsInCallersPlace(nullptr);
  kesdata::KeptCompanyBuffer callers;
  rt::Window w(std::string{kDirectDepositTitle});
  DirectDepositWindow manager(w);
  try {
    manager.Run();
  } catch (const std::exception& ex) {
    rt::message(std::string(kDirectDepositProcedure) + ": " + rt::windowFailed(ex, w.title), kDirectDepositTitle, rt::icon::Hand);
    manager.Kill();
  }
  if (inCallersPlace) {
    callers.keep();
    return;
  }
  const std::string cash = SYS.PRDDCash.str();
  // The caller's record follows this window's write only when it was read from the record this window
  // read: a caller opened before another window changed the record stays refused at its own OK.
  const bool follows = manager.saved && kesdata::sameCompanyRecordBase(callers.base(), manager.readBase);
  const kesdata::CompanyRecordBase written = kesdata::companyRecordBase();
  callers.putBack();
  if (manager.saved) SYS.PRDDCash = cash;
  if (follows) kesdata::restoreCompanyRecordBase(written);
}

}  // namespace kesm2
