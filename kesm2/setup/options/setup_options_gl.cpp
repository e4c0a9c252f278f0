// SetupOptionsGL: the general-ledger options of the company record: the structure of the account number
// (the digits of its three segments), the three special accounts, several statement designs, posting
// dates within the fiscal period and the departmentalized income statement. When the account number gets
// longer it hands over to ChangeGLAccount and keeps the old digits unless that run was committed; on OK it
// brings the data library's copies of the company options up to date.
#include <array>

#include "kesm2/setup/options/ledger_structure.h"
#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/session_globals.h"
#include "kesm2/setup/options/standard_statement.h"
#include "kesm2/setup/options/call_export.h"
#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/glgroup.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/glstmt.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/user_record.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using kesdata::SYS;
using K = rt::ControlKind;

// The data library's globals that RefreshSessionOptions sets, as they were when the window opened: a
// window left without a completed OK puts them back (after a committed lengthening the account digits
// of the lengthened accounts count as the opening ones).
struct LedgerSessionGlobals {
  std::array<rt::Byte, 3> accNumLen{};
  rt::Byte jobIdLen = 0, costCodeLen = 0, multipleStatements = 0, departmentSegment = 0;
  rt::Byte previewPostingReports = 0, separatePostingReports = 0, previewConfirmation = 0, previewChecks = 0;
  rt::Byte currency = 0, advisePosting = 0, adviseBackup = 0, adviseRestore = 0;
  rt::Str<20> projectManagerTitle, superintendentTitle, country;

  static LedgerSessionGlobals capture() {
    using namespace kesdata;
    LedgerSessionGlobals g;
    g.accNumLen = ACCNUMLEN;
    g.jobIdLen = JOBIDLEN;
    g.costCodeLen = COSTCODELEN;
    g.multipleStatements = MULTIPLESTATEMENTS;
    g.departmentSegment = DEPARTMENTSEGMENT;
    g.previewPostingReports = PREVIEWPOSTINGREPORTS;
    g.separatePostingReports = SEPARATEPOSTINGREPORTS;
    g.previewConfirmation = PREVIEWCONFIRMATION;
    g.previewChecks = PREVIEWCHECKS;
    g.currency = GLO_CURRENCY;
    g.advisePosting = ADVISEPOSTING;
    g.adviseBackup = ADVISEBACKUP;
    g.adviseRestore = ADVISERESTORE;
    g.projectManagerTitle = GLO_PROJECTMANAGERTITLE.view();
    g.superintendentTitle = GLO_SUPERINTENDENTTITLE.view();
    g.country = COUNTRY.view();
    return g;
  }
  void restore() const {
    using namespace kesdata;
    ACCNUMLEN = accNumLen;
    JOBIDLEN = jobIdLen;
    COSTCODELEN = costCodeLen;
    MULTIPLESTATEMENTS = multipleStatements;
    DEPARTMENTSEGMENT = departmentSegment;
    PREVIEWPOSTINGREPORTS = previewPostingReports;
    SEPARATEPOSTINGREPORTS = separatePostingReports;
    PREVIEWCONFIRMATION = previewConfirmation;
    PREVIEWCHECKS = previewChecks;
    GLO_CURRENCY = currency;
    ADVISEPOSTING = advisePosting;
    ADVISEBACKUP = adviseBackup;
    ADVISERESTORE = adviseRestore;
    GLO_PROJECTMANAGERTITLE = projectManagerTitle.view();
    GLO_SUPERINTENDENTTITLE = superintendentTitle.view();
    COUNTRY = country.view();
  }
};

// What one opening of the window keeps beside the record (the window runs on the calling thread).
struct LedgerOptionsRun {
  LedgerSessionGlobals opening;
  rt::Byte openingMultipleStatements = 0;
};
thread_local LedgerOptionsRun ledgerRun;

constexpr const char* kLedgerSegmentEquates[] = {"?SYS:Segment1Digits", "?SYS:Segment2Digits", "?SYS:Segment3Digits"};
constexpr std::string_view kLedgerExample = "EXAMPLE";

int digitTotal() { return SYS.Segment1Digits + SYS.Segment2Digits + SYS.Segment3Digits; }

void showAccountStructureExample(OptionFormContext& ctx) {
  ctx.setValue(kLedgerExample, accountStructureExample(SYS.Segment1Digits, SYS.Segment2Digits, SYS.Segment3Digits));
}

bool digitsAccepted(OptionFormContext& ctx) {
  showAccountStructureExample(ctx);
  return true;
}

// A structure the ledger cannot hold is refused with its message and the focus on the segment at fault.
bool structureRefused(OptionFormContext& ctx) {
  const auto fault = segmentLengthFault(SYS.Segment1Digits, SYS.Segment2Digits, SYS.Segment3Digits);
  if (!fault) return false;
  rt::message(fault->text, kSegmentLengthsTitle, rt::icon::Information);
  ctx.manager.Win().select(kLedgerSegmentEquates[fault->segment - 1]);
  return true;
}

// Entering an account field: the lookups of this window work with the structure on the screen.
void validateSegmentLengths(OptionFormContext& ctx) {
  if (structureRefused(ctx)) return;
  kesdata::ACCNUMLEN = {SYS.Segment1Digits, SYS.Segment2Digits, SYS.Segment3Digits};
}

bool departmentsAccepted(OptionFormContext&) {
  if (SYS.IncomeStatementDepartments == 0) SYS.DepartmentSegment = 0;
  return true;
}

bool departmentSegmentAccepted(OptionFormContext& ctx) {
  if (SYS.DepartmentSegment != 1) return true;
  rt::beep(rt::sound::Exclamation);
  rt::message("If departments are used, the department segment must be either segment 2 or segment 3",
              "Incorrect Department Segment", rt::icon::Information);
  SYS.DepartmentSegment = 0;
  ctx.manager.Win().select("?SYS:DepartmentSegment");
  ctx.manager.Win().display();
  return false;
}

// The statement designer relies on these two globals describing the options as they stand here.
void designFinancialStatement(OptionFormContext&) {
  kesdata::MULTIPLESTATEMENTS = SYS.MultipleStatements;
  kesdata::DEPARTMENTSEGMENT = SYS.DepartmentSegment;
  callExport("BROWSEGLGROUP@F");
}

// The user's rights row (by USERID); a user without a row has no rights.
void applyChartRights(rt::Window& w) {
  const kesdata::UserRecord user = kesdata::userRecord(kesdata::USERID.view());
  w.control("?DesignStatement").disabled = !user.found() || user.row.DesignStatementsRight == 0;
  w.control("?SetUpAccounts").disabled = !user.found() || user.row.SetUpAccountsRight == 0;
}

void openLedgerOptions(OptionFormContext& ctx) {
  SetupState& state = setup();
  // The digits the accounts on file have: the record's as read (after a refusal, the record on file's).
  const kesdata::SYSTEMS_Record& read = ctx.read;
  state.SavedSegmentDigits = {read.Segment1Digits, read.Segment2Digits, read.Segment3Digits,
                              static_cast<rt::Byte>(read.Segment1Digits + read.Segment2Digits + read.Segment3Digits)};
  if (SYS.IncomeStatementDepartments == 0) SYS.DepartmentSegment = 0;
  showAccountStructureExample(ctx);
  applyChartRights(ctx.manager.Win());
  ledgerRun.openingMultipleStatements = read.MultipleStatements;
  // Over the record on file after a refusal, the user's paper-trail choices and the globals as the
  // window found them stay.
  if (ctx.retaking) return;
  loadPaperTrailChoices();
  ledgerRun.opening = LedgerSessionGlobals::capture();
}

bool accountsOnFile() { return rt::RECORDS(kesdata::GLMASTER_DECL) > 0; }

// The accounts on file have the saved total of digits: fewer cannot hold them.
bool reductionRefused(OptionFormContext& ctx) {
  if (!accountsOnFile() || digitTotal() >= setup().SavedSegmentDigits.Total) return false;
  rt::beep(rt::sound::Exclamation);
  rt::message("You cannot reduce the total number of digits in your General Ledger Account numbers, please remedy "
              "the situation.",
              "Invalid Number of Digits", rt::icon::Information);
  ctx.manager.Win().select(kLedgerSegmentEquates[0]);
  return true;
}

bool departmentsRefused(OptionFormContext& ctx) {
  if (SYS.IncomeStatementDepartments != 1 || SYS.DepartmentSegment != 0) return false;
  rt::beep(rt::sound::Exclamation);
  rt::message("You have selected to deparmentalize your Income Statement, but have not indicated which account "
              "number segment will denote your department number.  Please remedy the situation.",
              "Invalid Departmental Setup", rt::icon::Information);
  ctx.manager.Win().select("?SYS:DepartmentSegment");
  return true;
}

// Raising the total digits of a company with accounts lengthens every account first; anything but a
// committed lengthening puts the old digits back. After a committed one the accounts have the new
// digits: they are the saved ones from then on, so that a further OK never lengthens twice, and the
// record is on file.
bool accountDigitsAccepted(OptionFormContext& ctx) {
  if (!accountsOnFile()) return true;
  SetupState& state = setup();
  rt::Window& w = ctx.manager.Win();
  const int oldTotal = state.SavedSegmentDigits.Total;
  state.DigitsConversionDone = 0;
  if (digitTotal() == oldTotal) return true;
  rt::beep(rt::sound::Exclamation);
  if (rt::message("You have chosen to increase the total number of digits in your General Ledger Account numbers.||"
                  "Are you sure you wish to proceed?",
                  "Change Digits in G/L Account?", rt::icon::Exclamation, "&Yes|&No", 2) == 1)
    ChangeGLAccount();
  if (state.DigitsConversionDone == 0) {
    SYS.Segment1Digits = state.SavedSegmentDigits.Segment1;
    SYS.Segment2Digits = state.SavedSegmentDigits.Segment2;
    SYS.Segment3Digits = state.SavedSegmentDigits.Segment3;
    kesdata::ACCNUMLEN = ledgerRun.opening.accNumLen;
    showAccountStructureExample(ctx);
    w.display();
    return false;
  }
  state.SavedSegmentDigits = {SYS.Segment1Digits, SYS.Segment2Digits, SYS.Segment3Digits,
                              static_cast<rt::Byte>(digitTotal())};
  ledgerRun.opening.accNumLen = kesdata::ACCNUMLEN;
  ctx.recordOnFile();
  return true;
}

// Every check that can stop the OK runs before the lengthening is offered: a lengthening is committed at
// once, and an OK stopped after it would leave lengthened accounts under options that were not saved.
bool ledgerOkSteps(OptionFormContext& ctx) {
  if (structureRefused(ctx) || reductionRefused(ctx) || departmentsRefused(ctx)) return false;
  if (!accountDigitsAccepted(ctx)) return false;
  // The paper-trail choices go to the record; the globals follow the record once it is saved.
  takePaperTrailChoices();
  return true;
}

// The standard statement is written with the record: a failure leaves neither.
rt::Status ledgerInTransaction(OptionFormContext&) {
  if (SYS.MultipleStatements == 1 && ledgerRun.openingMultipleStatements == 0) return CreateStandardStatement();
  return rt::Status::success();
}

void closeLedgerOptions(OptionFormContext& ctx) {
  if (ctx.manager.Response != abc::RequestCompleted) ledgerRun.opening.restore();
  kesdata::DECIMALVARIABLE = rt::Decimal(0);
}

constexpr LogAs changedFrom(std::string_view caption) { return {DetailForm::CaptionChangedFrom, caption}; }

constexpr std::string_view kLedgerStructureMembers[] = {"Segment1Digits", "Segment2Digits", "Segment3Digits", "EXAMPLE"};
constexpr std::string_view kLedgerSpecialMembers[] = {"RetainedEarnings", "CurrentEarnings", "MissingAccounts"};
constexpr std::string_view kLedgerMiscellaneousMembers[] = {"MultipleStatements", "?PaperTrail", "ForcePostingDateMatch",
                                                      "?Overview"};
constexpr std::string_view kLedgerChartMembers[] = {"?SetUpAccounts", "?DesignStatement"};
constexpr std::string_view kLedgerDepartmentMembers[] = {"IncomeStatementDepartments", "DepartmentSegment"};
constexpr OptionGroup kLedgerGroups[] = {
    {"?StructureGroup", "General Ledger Account Structure", kLedgerStructureMembers},
    {"?SpecialGroup", "Special Accounts", kLedgerSpecialMembers},
    {"?MiscellaneousGroup", "Miscellaneous", kLedgerMiscellaneousMembers},
    {"?ChartGroup", "Chart of Accounts Setup", kLedgerChartMembers},
    {"?DepartmentsGroup", "Departments", kLedgerDepartmentMembers},
};

constexpr OptionValue kLedgerValues[] = {{.name = "EXAMPLE"}};

constexpr OptionField kLedgerFields[] = {
    {.field = "Segment1Digits", .caption = "Number of Digits in Segment 1", .kind = K::Spin, .picture = "@n2",
     .logAs = changedFrom("Segment 1 Digits"), .low = 1, .high = 10, .accepted = digitsAccepted,
     .checkedOnAccept = true},
    {.field = "Segment2Digits", .caption = "Number of Digits in Segment 2", .kind = K::Spin, .picture = "@n1",
     .logAs = changedFrom("Segment 2 Digits"), .low = 0, .high = 9, .accepted = digitsAccepted,
     .checkedOnAccept = true},
    {.field = "Segment3Digits", .caption = "Number of Digits in Segment 3", .kind = K::Spin, .picture = "@n1",
     .logAs = changedFrom("Segment 3 Digits"), .low = 0, .high = 9, .accepted = digitsAccepted,
     .checkedOnAccept = true},
    {.field = "EXAMPLE", .caption = "Example:", .kind = K::String, .picture = "@s12"},
    {.field = "RetainedEarnings", .caption = "Retained Earnings", .picture = "@s12", .account = true,
     .logAs = changedFrom("Retained Earnings account"), .selected = validateSegmentLengths},
    {.field = "CurrentEarnings", .caption = "Current Earnings", .picture = "@s12", .account = true,
     .logAs = changedFrom("Current Earnings account"), .selected = validateSegmentLengths},
    {.field = "MissingAccounts", .caption = "Missing Accounts", .picture = "@s12", .account = true,
     .logAs = changedFrom("Missing Accounts account"), .selected = validateSegmentLengths},
    {.field = "MultipleStatements", .caption = "Allow Multiple Financial Statement Designs", .kind = K::Check},
    {.field = "ForcePostingDateMatch", .caption = "Force Posting Date to Match Fiscal Period", .kind = K::Check},
    {.field = "IncomeStatementDepartments", .caption = "Departmentalized Income Statement", .kind = K::Check,
     .accepted = departmentsAccepted},
    {.field = "DepartmentSegment", .caption = "Segment Containing Department Number", .kind = K::Spin,
     .picture = "@n1b", .low = 0, .high = 3, .accepted = departmentSegmentAccepted, .checkedOnAccept = true},
};

constexpr Choice kLedgerPaperless[] = {{1, "Paperless - Preview Posting Reports with the Option to Print"}};
constexpr Choice kLedgerSeparateOn[] = {
    {1, "Turned on option to generate separate report previews for individual posting reports"}};
constexpr Choice kLedgerPreviewChecksOn[] = {{1, "Set to Preview Checks"}};

// The rows of the options in the order of the change log; the switches without quotes.
constexpr LoggedOption kLedgerLogged[] = {
    {"IncomeStatementDepartments", DetailForm::SwitchUnquoted, "Departmentalized Income Statement"},
    {"DepartmentSegment", DetailForm::CaptionChangedFrom, "Department Segment"},
    {"MultipleStatements", DetailForm::SwitchUnquoted, "Allow Multiple Financial Statement Designs"},
    {"ForcePostingDateMatch", DetailForm::SwitchUnquoted, "Force Posting Date to Match Fiscal Period"},
    {.field = "PreviewPostingReports", .form = DetailForm::SetTo, .caption = "Paper Trail Option",
     .choices = kLedgerPaperless, .otherwise = "Traditional - Always Print Posting Reports"},
    {.field = "SeparatePostingReports", .form = DetailForm::OwnTexts, .caption = {}, .choices = kLedgerSeparateOn,
     .otherwise = "Turned off option to generate separate report previews for individual posting reports"},
    {"PreviewConfirmation", DetailForm::SwitchUnquoted, "Final Posting Report Sheet"},
    {.field = "PreviewChecks", .form = DetailForm::OwnTexts, .caption = {}, .choices = kLedgerPreviewChecksOn,
     .otherwise = "Set to Not Preview Checks"},
};

constexpr std::string_view kLedgerDepartmentSegment[] = {"DepartmentSegment"};
constexpr OptionRule kLedgerRules[] = {{"IncomeStatementDepartments", "1", RuleEffect::Enable, kLedgerDepartmentSegment}};

constexpr OptionButton kLedgerButtons[] = {
    {.equate = "?PaperTrail", .caption = "Paper Trail Options", .callExport = "SETUPPAPERTRAIL@F"},
    {.equate = "?Overview", .caption = "Financial Overview Accounts", .callExport = "SETUPOVERVIEW@F"},
    {.equate = "?SetUpAccounts", .caption = "Set Up Accounts", .callExport = "BROWSEGLMASTER@F"},
    {.equate = "?DesignStatement", .caption = "Design Financial Statement", .press = designFinancialStatement},
};

constexpr OptionKey kLedgerKeys[] = {{rt::key::Ctrl + rt::key::Alt + 'J', "UPDATEJOURNAL@F"}};

constexpr const rt::FileDecl* kLedgerFiles[] = {&kesdata::GLSTMT_DECL, &kesdata::GLGROUP_DECL};

}  // namespace

const OptionWindow& ledgerOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsGL",
      .title = "Setup Options",
      .changeTitle = "General Ledger Setup Options",
      .icon = "gl.ico",
      .action = "Setup Accounting Options GL",
      .fields = kLedgerFields,
      .logged = kLedgerLogged,
      .openingHelp = "html/SU_Accounting_Options.htm",
      .trainingCode = "SUGL",
      .autoEntrySection = "SetupOptionsGL",
      .groups = kLedgerGroups,
      .values = kLedgerValues,
      .rules = kLedgerRules,
      .buttons = kLedgerButtons,
      .keys = kLedgerKeys,
      .files = kLedgerFiles,
      .globals = kLedgerSessionGlobals,
      .opening = openLedgerOptions,
      .firstOkSteps = ledgerOkSteps,
      .inTransaction = ledgerInTransaction,
      .closing = closeLedgerOptions,
  };
  return window;
}

void SetupOptionsGL() { RunOptionForm(ledgerOptionsWindow()); }

namespace {
const RegisterOptionWindow kLedgerChecked(ledgerOptionsWindow);
}  // namespace

}  // namespace kesm2
