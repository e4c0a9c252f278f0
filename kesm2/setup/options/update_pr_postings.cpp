// UpdatePRPostings: the payroll postings and paycheck options of the company record (how payroll is
// posted, how paychecks print, defaults for new employees, the labels of the time-off accruals) and the
// doors to the payroll module's side windows, the check format picker and the direct-deposit settings.
#include <algorithm>
#include <array>
#include <string>

#include "kesm2/frame/run_program.h"
#include "kesm2/setup/options/call_export.h"
#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/select_check_format.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using K = rt::ControlKind;
using D = DetailForm;
using kesdata::SYS;

// The number is what the record stores, and the rows are not in its order: 0 is the second row, so
// a position must not be taken for the value. The posting field and its log row share this table,
// which keeps the words on screen and in the log the same.
constexpr Choice kPostingDetails[] = {
    {1, "Summarize"}, {0, "Standard Level of Detail"}, {2, "High Level of Detail"}};
// Used by the PAYRATEDEFAULT field and by its log row, so a source added here reaches both.
constexpr Choice kWageRateSources[] = {{0, "Job Wage Rate Table", {}, true}, {1, "Certified Craft Dictionary"}};
// Stored in SSONCHECK: 0 prints no number, although it stands last here. The log row takes its
// wording from this table too.
constexpr Choice kSocialSecurityOnStub[] = {
    {1, "Full Social Security Number"}, {2, "Last 4 Digits of SSN"}, {0, "No Social Security Number"}};
constexpr Choice kPayrollEmployeeNotes[] = {{1, "Create a note to document the change"},
                                     {0, "Do not create a note"},
                                     {2, "Ask the user whether to create a note"}};
// Every row carries the number 0, so only the two-letter text tells the rows apart. DEFAULTSTATE
// is a text field and holds that text, as the company's own State does when it is copied there on
// OK.
constexpr Choice kPayrollStates[] = {
    {0, "AB"}, {0, "AL"}, {0, "AK"}, {0, "AZ"}, {0, "AR"}, {0, "BC"}, {0, "CA"}, {0, "CO"}, {0, "CT"}, {0, "DE"},
    {0, "DC"}, {0, "FL"}, {0, "GA"}, {0, "HI"}, {0, "ID"}, {0, "IL"}, {0, "IN"}, {0, "IA"}, {0, "KS"}, {0, "KY"},
    {0, "LA"}, {0, "MB"}, {0, "ME"}, {0, "MD"}, {0, "MA"}, {0, "MI"}, {0, "MN"}, {0, "MS"}, {0, "MO"}, {0, "MT"},
    {0, "NB"}, {0, "NE"}, {0, "NL"}, {0, "NS"}, {0, "NT"}, {0, "NU"}, {0, "NV"}, {0, "NH"}, {0, "NJ"}, {0, "NM"},
    {0, "NY"}, {0, "NC"}, {0, "ND"}, {0, "OH"}, {0, "OK"}, {0, "ON"}, {0, "OR"}, {0, "PA"}, {0, "PE"}, {0, "PR"},
    {0, "QC"}, {0, "RI"}, {0, "SC"}, {0, "SD"}, {0, "SK"}, {0, "TN"}, {0, "TX"}, {0, "UT"}, {0, "VT"}, {0, "VA"},
    {0, "WA"}, {0, "WV"}, {0, "WI"}, {0, "WY"}, {0, "YT"}, {0, "OS"},
};

// The check format code as PRCheckFormat holds it. The hide rule is given the whole word, the
// copies rule and formatTakesCopies only its first four characters, "Quil"; changing it changes
// all of them.
constexpr std::string_view kPayrollQuillmere = "Quillmere";
// Not a field of the company record but a text of the window itself, filled from
// kPayrollPostingValues. Fields, groups and the private-label list must name it alike, hence one
// constant.
constexpr std::string_view kPayrollCertifiedSecondLine = "LOC:CERTIFIEDLINE2";

// A check box row; whatever is not named here keeps OptionField's defaults.
constexpr OptionField payrollCheck(std::string_view field, std::string_view caption) {
  return {.field = field, .caption = caption, .kind = K::Check};
}
// An entry row: the kind is left at OptionField's default, and the picture limits what can be
// typed.
constexpr OptionField payrollEntry(std::string_view field, std::string_view caption, std::string_view picture) {
  return {.field = field, .caption = caption, .picture = picture};
}

// The names are the keys by which the groups, rules and log rows below refer to a field, so a
// renamed row must be renamed there too. The two stub switches build their captions from the
// time-off labels: with "Vacation" as VacationTitle the first reads "Remaining Vacation Hours".
// PRCheckFormat has no row, because it is changed through the "?CheckFormat" button and not typed.
const std::array kPayrollPostingFields{
    // Posting Options
    payrollCheck("POSTINSUMMARY", "Print Posting in Summary"),
    payrollCheck("OVERTIMESPREAD", "Overtime Hours Spread"),
    payrollCheck("PRPRINTJCSUMMARY", "Print Job Cost Summaries"),
    payrollCheck("ADJUSTSS", "Automatically Adjust Social Security"),
    payrollCheck("BREAKOUTBURDEN", "Separate Burden from Wages in Detail"),
    payrollEntry("REGULARHOURLIMIT", "Limit for Regular Hours", "@n3b"),
    OptionField{.field = "PRPostingDetail", .caption = "Payroll Posting Transaction Detail", .kind = K::DropList,
                .picture = "@s25", .choices = kPostingDetails},
    payrollCheck("CREATEAPINVOICE", "Create AP Invoice(s) for Payroll Accruals"),
    payrollCheck("WARNUNPAIDCOMMISSION", "Warn of Unpaid Commissions"),
    // Paycheck Options
    OptionField{.field = "PRCheckFilename", .caption = "Quillmere Check Filename", .picture = "@s250",
                .file = {"Select a Check Format", "Quillmere Reports|*.rpt|All Files|*.*"}, .autoEntry = true},
    OptionField{.field = "PRVACATIONONSTUB", .caption = "Remaining Vacation Hours", .kind = K::Check,
                .captionFrom = {.from = "VacationTitle", .before = "Remaining ", .after = " Hours"}},
    OptionField{.field = "PRSICKPAYONSTUB", .caption = "Remaining Sick Hours", .kind = K::Check,
                .captionFrom = {.from = "SickTitle", .before = "Remaining ", .after = " Hours"}},
    payrollCheck("TRANSFERPRFUNDS", "Transfer Funds During Check Posting"),
    OptionField{.field = "PRFundSource", .caption = "Source Account for Funds", .picture = "@s12", .account = true, .noLookupKey = true},
    OptionField{.field = "SSONCHECK", .caption = "Extra Items to be Printed on Check Stub", .kind = K::Option,
                .choices = kSocialSecurityOnStub},
    payrollCheck("PRPRINTCHECKNUMBER", "Print Check Number on Check Face"),
    // Miscellaneous
    OptionField{.field = "DEFAULTSTATE", .caption = "State for Entry of New Employees", .kind = K::DropList,
                .picture = "@s2", .choices = kPayrollStates},
    OptionField{.field = "PAYRATEDEFAULT", .caption = "Source for Prevailing Wage Rates", .kind = K::DropList,
                .picture = "@s30", .choices = kWageRateSources},
    payrollCheck("PRFORCECERTIFIEDDEFAULTS", "Ignore Default Certified Craft Unless "),
    OptionField{.field = kPayrollCertifiedSecondLine, .caption = "", .kind = K::String, .picture = "@s40"},
    payrollCheck("TRACKPREMIUM", "Track Premium Hours"),
    // Labels for Time Off Accruals
    OptionField{.field = "VacationTitle", .caption = "Vacation", .picture = "@s20", .autoEntry = true},
    OptionField{.field = "SickTitle", .caption = "Sick ", .picture = "@s20", .autoEntry = true},
    OptionField{.field = "PensionTitle", .caption = "Pension ", .picture = "@s20", .autoEntry = true},
    OptionField{.field = "LOGEMPLOYEECHANGES", .caption = "When changes are made to Employee record", .kind = K::Option,
                .choices = kPayrollEmployeeNotes},
};

// Continues the caption of PRFORCECERTIFIEDDEFAULTS, which ends in "Unless "; the two are one
// sentence over two lines, and rewording one means rewording the other.
constexpr OptionValue kPayrollPostingValues[] = {
    {.name = kPayrollCertifiedSecondLine, .initial = "Entering Certified Job Timesheets"},
};

// Names with a leading question mark are buttons from kPayrollPostingButtons, the others are rows
// of kPayrollPostingFields.
constexpr std::string_view kPayrollPostingMembers[] = {
    "POSTINSUMMARY", "OVERTIMESPREAD", "PRPRINTJCSUMMARY", "ADJUSTSS", "BREAKOUTBURDEN", "REGULARHOURLIMIT",
    "PRPostingDetail", "CREATEAPINVOICE", "?APInvoiceSettings", "WARNUNPAIDCOMMISSION"};
constexpr std::string_view kPayrollPaycheckMembers[] = {
    "?CheckFormat", "?CopiesCollation", "PRCheckFilename", "?ModifyQuillmereChecks", "PRVACATIONONSTUB",
    "PRSICKPAYONSTUB", "TRANSFERPRFUNDS", "PRFundSource", "SSONCHECK", "PRPRINTCHECKNUMBER"};
// The second caption line comes right after the check box whose sentence it finishes, and has to
// stay there.
constexpr std::string_view kPayrollMiscMembers[] = {"DEFAULTSTATE", "PAYRATEDEFAULT", "PRFORCECERTIFIEDDEFAULTS",
                                                      kPayrollCertifiedSecondLine, "TRACKPREMIUM"};
constexpr std::string_view kPayrollLabelMembers[] = {"VacationTitle", "SickTitle", "PensionTitle"};
// Controls in no group stand outside the boxes: LOGEMPLOYEECHANGES among the fields, and the
// direct deposit, shift differential, alignment check and order forms buttons.
constexpr OptionGroup kPayrollPostingGroups[] = {
    {"?PostingGroup", "Posting Options", kPayrollPostingMembers},
    {"?PaycheckGroup", "Paycheck Options", kPayrollPaycheckMembers},
    {"?MiscellaneousGroup", "Miscellaneous", kPayrollMiscMembers},
    {"?LabelsGroup", "Labels for Time Off Accruals", kPayrollLabelMembers},
};

// The copies and collation of the check apply to the laser and custom formats only: the first four
// characters of the code, case included.
constexpr std::string_view kFormatsWithCopies[] = {"9039", "9085", "9099", "Cust", kPayrollQuillmere.substr(0, 4)};
// The rules take lists of targets, so even a single control is wrapped in an array of its own.
constexpr std::string_view kPayrollSettingsButton[] = {"?APInvoiceSettings"};
constexpr std::string_view kPayrollFundSource[] = {"PRFundSource"};
constexpr std::string_view kPayrollCopiesButton[] = {"?CopiesCollation"};
// The file name and the button that edits the Quillmere checks belong to that format alone, so one
// rule governs both.
constexpr std::string_view kPayrollQuillmereControls[] = {"PRCheckFilename", "?ModifyQuillmereChecks"};
// The first two rules follow a check box, whose set value is written "1". The last two follow
// PRCheckFormat, which no field row edits, so it is the format picker that makes them change. The
// copies rule compares beginnings from the same list as formatTakesCopies; the button and the
// reset in pickPayrollCheckFormat must agree on which formats have copies.
constexpr OptionRule kPayrollPostingRules[] = {
    {"CREATEAPINVOICE", "1", RuleEffect::Enable, kPayrollSettingsButton},
    {"TRANSFERPRFUNDS", "1", RuleEffect::Enable, kPayrollFundSource},
    {.when = "PRCheckFormat", .is = {}, .effect = RuleEffect::Enable, .targets = kPayrollCopiesButton,
     .oneOf = kFormatsWithCopies, .beginsWith = true},
    {"PRCheckFormat", kPayrollQuillmere, RuleEffect::Hide, kPayrollQuillmereControls, true},
};

// Compares beginnings, so "Custom" counts through "Cust" while "custom" does not, and an empty
// code matches nothing. A code longer than four characters is judged by its first four alone.
bool formatTakesCopies(std::string_view code) {
  return std::any_of(std::begin(kFormatsWithCopies), std::end(kFormatsWithCopies),
                     [&](std::string_view prefix) { return code.starts_with(prefix); });
}

// "Payroll Check Format": a chosen code replaces the format; a format without copies prints one copy,
// uncollated. A cancelled choice changes nothing.
void pickPayrollCheckFormat(OptionFormContext&) {
  // The picker starts from the format now in the record buffer. An empty result means that no
  // choice was made, and the return comes before anything is assigned.
  const auto chosen = pickFormatCode("PR", SYS.PRCheckFormat.view());
  if (!chosen) return;
  SYS.PRCheckFormat = *chosen;
  // Tests the field after the assignment, so the decision rests on the code as the record holds
  // it.
  if (!formatTakesCopies(SYS.PRCheckFormat.view())) {
    // The "?CopiesCollation" button is enabled only for formats with copies. Without this reset, 3
    // collated copies set for an earlier format would stay in the record with no button to change
    // them. Only the buffer changes here; writing it is left to the form.
    SYS.PRCheckCopies = 1;
    SYS.PRCheckCollate = 0;
  }
}

// "Alignment Check" prints a test check with the options as they are on the screen: the record is
// written first, and nothing prints when it could not be (the error object has said why).
void alignmentCheck(OptionFormContext& ctx) {
  // The order matters: the exported procedure gets no options passed to it, so the record has to
  // hold the screen's values before it starts.
  if (ctx.writeRecordNow()) callExport("PRINTALIGNMENTPRCHECK@F");
}

// The context is not needed, but the button table's press member calls for this signature.
void orderChecksOnline(OptionFormContext&) { RunProgram(0, kOrderFormsPage); }

// A button either names an exported procedure or has a press function here, used where something
// must happen before or after the call. The format button shows the current code in its caption:
// for "Quillmere" it reads "Select Check Format (Quillmere)".
const OptionButton kPayrollPostingButtons[] = {
    {.equate = "?APInvoiceSettings", .caption = "Settings", .callExport = "APINVOICESETUP@F"},
    {.equate = "?CheckFormat", .caption = "Payroll Check Format", .press = pickPayrollCheckFormat,
     .captionFrom = {.from = "PRCheckFormat", .before = "Select Check Format (", .after = ")"}},
    {.equate = "?CopiesCollation", .caption = "Copies/Collation", .callExport = "SETUPCOPIESPR@F"},
    {.equate = "?ModifyQuillmereChecks", .caption = "Modify Quillmere Checks", .callExport = "REPORTMANAGERCHECKSONLY@F"},
    {.equate = "?DirectDeposit", .caption = "Direct Deposit", .callExport = "UPDATEDIRECTDEPOSITSETTINGS@F"},
    {.equate = "?ShiftDifferentials", .caption = "Setup Shift Differentials", .callExport = "BROWSEPRSHIFT@F"},
    {.equate = "?AlignmentCheck", .caption = "Alignment Check", .press = alignmentCheck},
    {.equate = "?OrderForms", .caption = "Order Checks and Forms Online", .press = orderChecksOnline},
};

// Both lines of the certified craft caption are listed; hiding just the check box would leave the
// second half of its sentence standing alone.
constexpr std::string_view kPayrollPrivateLabelHidden[] = {"PRPRINTJCSUMMARY", "PAYRATEDEFAULT", "PRFORCECERTIFIEDDEFAULTS",
                                                    kPayrollCertifiedSecondLine};

// The stub rows name the labels in use (the data library's), not the ones being typed.
std::string vacationStubDetail(const Change& c) {
  // With the switch turned on and the label "Vacation" the row reads "Turned on 'Remaining
  // Vacation Hours' to print on check stub". The label is clipped so that no padding stands before
  // "Hours".
  return std::string(c.switchOn ? "Turned on 'Remaining " : "Turned off 'Remaining ") +
         kesdata::GLO_VACATIONTITLE.clip() + " Hours' to print on check stub";
}
std::string sickStubDetail(const Change& c) {
  return std::string(c.switchOn ? "Turned on 'Remaining " : "Turned off 'Remaining ") + kesdata::GLO_SICKTITLE.clip() +
         " Hours' to print on check stub";
}

// A log row for an on/off option, told as a switch under the caption given.
constexpr LoggedOption payrollLogSwitch(std::string_view field, std::string_view caption) {
  return {field, D::Switch, caption};
}
// A log row that tells both the old and the new value.
constexpr LoggedOption payrollLogChanged(std::string_view field, std::string_view caption) {
  return {field, D::ChangedFromTo, caption};
}

// Captions are given again instead of being taken from the fields: the certified craft row needs
// its whole sentence, which the window splits in two. PRCheckFormat is logged although it has no
// field row, as the picker changes it. The two stub switches use the form None, because their text
// depends on a label known only at run time and comes from the detail functions above.
constexpr LoggedOption kPayrollPostingLog[] = {
    payrollLogSwitch("POSTINSUMMARY", "Print Postings in Summary"),
    payrollLogSwitch("BREAKOUTBURDEN", "Separate Burden from Wages in Detail"),
    payrollLogSwitch("OVERTIMESPREAD", "Overtime Hours Spread"),
    payrollLogSwitch("PRPRINTJCSUMMARY", "Print Job Cost Summaries"),
    payrollLogSwitch("ADJUSTSS", "Automatically Adjust Social Security"),
    payrollLogChanged("REGULARHOURLIMIT", "Limit for Regular Hours"),
    {"PRPostingDetail", D::ChangedTo, "Payroll Posting Transaction Detail", NumberStyle::Plain, kPostingDetails},
    payrollLogSwitch("CREATEAPINVOICE", "Create AP Invoice(s) fr Payroll Accruals"),
    payrollLogSwitch("WARNUNPAIDCOMMISSION", "Warn of Unpaid Commissions"),
    payrollLogChanged("PRCheckFormat", "Payroll Check Format"),
    {"PRCheckFilename", D::SetValue, "Quillmere Check Filename"},
    {"SSONCHECK", D::ChangedTo, "Social Security Number Printing on Check", NumberStyle::Plain, kSocialSecurityOnStub},
    {.field = "PRVACATIONONSTUB", .form = D::None, .caption = {}, .detail = vacationStubDetail},
    {.field = "PRSICKPAYONSTUB", .form = D::None, .caption = {}, .detail = sickStubDetail},
    {"PRPRINTCHECKNUMBER", D::SwitchUnquoted, "Check Number Printing on Check Face"},
    payrollLogSwitch("TRANSFERPRFUNDS", "Transfer Funds During Check Posting"),
    payrollLogChanged("PRFundSource", "Source Account for Funds"),
    payrollLogChanged("DEFAULTSTATE", "State for Entry of New Employees"),
    {.field = "PAYRATEDEFAULT", .form = D::SetTo, .caption = "Source for Prevailing Wage Rates",
     .choices = kWageRateSources, .otherwise = "Job Wage Rate Table"},
    payrollLogSwitch("PRFORCECERTIFIEDDEFAULTS", "Ignore Default Certified Craft Unless Entering Certified Job Timesheets"),
    payrollLogSwitch("TRACKPREMIUM", "Track Premium Hours"),
    payrollLogChanged("VacationTitle", "Vacation Pay Label"),
    payrollLogChanged("SickTitle", "Sick Pay Label"),
    payrollLogChanged("PensionTitle", "Pension Pay Label"),
};

constexpr const rt::FileDecl* kPayrollPostingFiles[] = {&kesdata::JCCODE_DECL};

// A record not on file yet cannot be written alone for a test check: "Alignment Check" waits for OK.
void openPayrollPostings(OptionFormContext& ctx) {
  // Assigned from the mode, not just set, so the button is also enabled again when the record is
  // already on file.
  ctx.manager.Win().control("?AlignmentCheck").disabled = ctx.insertMode;
}

// The data library's premium-hours switch follows the record once it is saved.
constexpr std::string_view kPremiumGlobal[] = {"TRACKPREMIUM"};

// New employees get the company's state when no state was chosen.
bool payrollPostingFirstSteps(OptionFormContext& ctx) {
  // Must come first: a state just chosen on the screen has to be in the buffer before the test
  // below, or it could be taken for blank.
  ctx.takeScreenValues();
  // With the company in "TX" and no choice made, "TX" is stored; a state already chosen is kept,
  // and if the company's own is blank too, the field stays blank. The step never stops the OK, as
  // it returns true in either case.
  if (SYS.DEFAULTSTATE.blank()) SYS.DEFAULTSTATE = SYS.State.view();
  return true;
}

}  // namespace

const OptionWindow& payrollPostingsWindow() {
  // Built on the first call and kept to the end of the program. It ties the tables above together,
  // and each caller gets the same object, so it is const and holds nothing about a particular run.
  static const OptionWindow window{
      .procedure = "UpdatePRPostings",
      .title = "Payroll Posting and Paycheck Settings",
      .icon = "pr.ico",
      .action = "Setup Payroll Postings & Paychecks",
      .fields = kPayrollPostingFields,
      .logged = kPayrollPostingLog,
      .openingHelp = "html/SU_Miscellaneous_Payroll_2.htm",
      .trainingCode = "SUPR",
      .autoEntrySection = "UpdatePRPostings",
      .groups = kPayrollPostingGroups,
      .values = kPayrollPostingValues,
      .rules = kPayrollPostingRules,
      .buttons = kPayrollPostingButtons,
      .files = kPayrollPostingFiles,
      .privateLabel = {kPayrollPrivateLabelHidden, {}},
      .changeOnly = true,
      .globals = kPremiumGlobal,
      .opening = openPayrollPostings,
      .firstOkSteps = payrollPostingFirstSteps,
  };
  return window;
}

// The procedure has no logic of its own: the shared option form runs the window from its
// description, calling back the opening, button and first OK functions named there.
void UpdatePRPostings() { RunOptionForm(payrollPostingsWindow()); }

namespace {
// Hands over the function, not the window. Being defined after the tables of this unit, it is also
// initialized after them, so they are ready should the window be asked for at that point.
const RegisterOptionWindow kPayrollPostingsChecked(payrollPostingsWindow);
}  // namespace

}  // namespace kesm2
