// SetupOptionsJC: the job-cost options of the company record. The General tab: the digits of job numbers
// and cost codes (guarded at OK: a reduction is refused while records hold the old length, a growth is
// handed to the job-number lengthening), the estimated-completion method, the job managers' titles, the
// cost-code browse and the dictionary switch, the miscellaneous switches and automatic job numbering. The
// second tab: the default accounts of the six cost types and the burden of five, the cost-type names and
// the forced defaults. The third: the subcontract and change-order forms and their logos.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "kesm2/frame/standard_warning.h"
#include "kesm2/setup/options/call_export.h"
#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/select_logo_file.h"
#include "kesm2/setup/options/setup_hub.h"
#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using K = rt::ControlKind;
using D = DetailForm;
using kesdata::SYS;

constexpr std::string_view kJobCostGeneralTab = "?Tab:General";
constexpr std::string_view kJobCostBurdenTab = "?Tab:Burden";
constexpr std::string_view kJobCostFormsTab = "?Tab:Forms";

constexpr OptionTab kJobCostTabs[] = {
    {kJobCostGeneralTab, "&General", "html/SU_Job_Costing.htm#su_job_cost_1_tab"},
    {kJobCostBurdenTab, "&Budget && Burden Defaults", "html/SU_Job_Costing.htm#su_job_cost_2_screen"},
    {kJobCostFormsTab, "Forms"},  // the Help button keeps the page last set
};

constexpr std::string_view kJobCostDigitsRange = "0 and 10";
constexpr int kJobCostMostDigits = 10;

// The cost types in row order: letter, name field, label value, the three default accounts and, but for
// burden, the burden percent, $/unit, distribution and contra account.
struct CostTypeRow {
  char letter;
  std::string_view name, label, open, closed, prior, percent, unit, distribution, contra;
};
constexpr CostTypeRow kJobCostTypes[] = {
    {'L', "UDCostTypeL", "LOC:TYPELDISPLAY", "LaborOpen", "LaborClosed", "LaborPrior", "LABORBURDENPERCENT",
     "LABORUNITBURDEN", "LaborBurden", "LaborBurdenContra"},
    {'M', "UDCostTypeM", "LOC:TYPEMDISPLAY", "MaterialOpen", "MaterialClosed", "MaterialPrior", "MATERIALBURDENPERCENT",
     "MATERIALUNITBURDEN", "MaterialBurden", "MaterialBurdenContra"},
    {'S', "UDCostTypeS", "LOC:TYPESDISPLAY", "SubcontractOpen", "SubcontractClosed", "SubcontractPrior",
     "SUBCONTRACTBURDENPERCENT", "SUBCONTRACTUNITBURDEN", "SubcontractBurden", "SubcontractBurdenContra"},
    {'E', "UDCostTypeE", "LOC:TYPEEDISPLAY", "EquipmentOpen", "EquipmentClosed", "EquipmentPrior",
     "EQUIPMENTBURDENPERCENT", "EQUIPMENTUNITBURDEN", "EquipmentBurden", "EquipmentBurdenContra"},
    {'G', "UDCostTypeG", "LOC:TYPEGDISPLAY", "GeneralOpen", "GeneralClosed", "GeneralPrior", "GENERALBURDENPERCENT",
     "GENERALUNITBURDEN", "GeneralBurden", "GeneralBurdenContra"},
    {'B', "UDCostType", "LOC:TYPEBDISPLAY", "BurdenOpen", "BurdenClosed", "BurdenPrior", {}, {}, {}, {}},
};

// The subcontract and change-order forms: type, Quillmere file, its dialog's title, logo button and code.
struct FormGroup {
  std::string_view group, caption, type, file, logo, logoCode;
  FileLookup lookup;
};
constexpr std::string_view kJobCostQuillmereReports = "Quillmere Reports|*.rpt|All Files|*.*";
constexpr FormGroup kJobCostFormGroups[] = {
    {"?SubcontractForm", "Subcontract Form", "SUBCONTRACTFORMFORMAT", "SubcontractFormFilename", "?SUBCONTRACTLOGO",
     "SUB", {"Select a Subcontract Format", kJobCostQuillmereReports, true}},
    {"?OwnerChangeOrderForm", "Owner Change Order Form", "OWNERCHANGEORDERFORMAT", "OwnerChangeOrderFilename",
     "?OWNERCHANGEORDERLOGO", "OCO", {"Select an Owner Change Order Format", kJobCostQuillmereReports, true}},
    {"?SubChangeOrderForm", "Subcontract Change Order Form", "SUBCHANGEORDERFORMAT", "SubChangeOrderFilename",
     "?SUBCONTRACTCHANGEORDERLOGO", "SCO", {"Select a Subcontract Change Order Format", kJobCostQuillmereReports, true}},
};
constexpr Choice kJobCostFormTypes[] = {{0, "Standard"}, {0, "Quillmere"}};

// The window's own values: the job-cost state it keeps while open.
struct JobCostRun {
  rt::Byte openingJobIdLen = 0;  // JOBIDLEN and COSTCODELEN as the window found them
  rt::Byte openingCostCodeLen = 0;
};
thread_local JobCostRun jobCostRun;

constexpr std::string_view kLengthGlobals[] = {"JOBIDLEN", "COSTCODELEN"};

// The length globals put back where the digit boxes may have moved them (a window left without OK, a
// lengthening not committed): as the record on file holds them, for a dictionary switch or another
// window's lengthening may have changed them since this window opened; with no record on file, as the
// window found them.
void lengthsAsOnFile() {
  kesdata::SYSTEMS_Record stored;
  if (kesdata::readCompanyRecordInto(stored).found()) {
    kesdata::mirrorCompanyRecord(stored, kLengthGlobals);
  } else {
    kesdata::JOBIDLEN = jobCostRun.openingJobIdLen;
    kesdata::COSTCODELEN = jobCostRun.openingCostCodeLen;
  }
}

// --- hooks of the controls ---------------------------------------------------------------------------

// The digit boxes set the length globals as soon as a count is accepted (a count out of range is left to
// the range check, which refuses it).
bool jobDigitsAccepted(OptionFormContext&) {
  if (SYS.JobNumberDigits <= kJobCostMostDigits) kesdata::JOBIDLEN = SYS.JobNumberDigits;
  return true;
}
bool costCodeDigitsAccepted(OptionFormContext&) {
  if (SYS.CostCodeDigits <= kJobCostMostDigits) kesdata::COSTCODELEN = SYS.CostCodeDigits;
  return true;
}

// Automatic job numbering off: no interval.
bool autoAssignAccepted(OptionFormContext& ctx) {
  if (ctx.value("LOC:AUTOINCREMENTJOB") != "1") SYS.AUTOINCREMENTJOBS = 0;
  return true;
}

// CostTypeLabelRefresh: each label is its name and the cost-type letter.
void refreshCostTypeLabels(OptionFormContext& ctx) {
  for (const CostTypeRow& row : kJobCostTypes) {
    const rt::FieldInfo* name = kesdata::SYSTEMS_DECL.layout.find(row.name);
    ctx.setValue(row.label, std::string(rt::clipView(rt::FieldRef(*name, kesdata::SYSTEMS_DECL.buffer()).text())) +
                                " (" + std::string(1, row.letter) + ")");
  }
}
bool editCostTypesAccepted(OptionFormContext& ctx) {
  refreshCostTypeLabels(ctx);
  return true;
}

// In the adding-machine entry mode a whole labour percent is taken as hundredths: 750 is 7.50.
bool laborPercentAccepted(OptionFormContext&) {
  if (kesdata::KEYINMODE == 0) return true;
  const rt::Decimal typed = SYS.LABORBURDENPERCENT;
  if (typed == rt::Decimal(typed.toInt())) SYS.LABORBURDENPERCENT = typed / rt::Decimal(100);
  return true;
}

// A distribution of exactly "D" or "d" is "Distribute".
template <int Row>
bool distributionAccepted(OptionFormContext&) {
  const rt::FieldInfo* f = kesdata::SYSTEMS_DECL.layout.find(kJobCostTypes[Row].distribution);
  rt::FieldRef value(*f, kesdata::SYSTEMS_DECL.buffer());
  const std::string typed(rt::clipView(value.text()));
  if (typed == "D" || typed == "d") value.setText("Distribute");
  return true;
}

// The accrual-distribution picker on a distribution: the value goes there and comes back cut to the
// field, whatever the picker's outcome; the focus returns to the field.
void distributionLookup(OptionFormContext& ctx, const OptionField& field) {
  SetupState& state = setup();
  const rt::FieldInfo* f = kesdata::SYSTEMS_DECL.layout.find(field.field);
  rt::FieldRef value(*f, kesdata::SYSTEMS_DECL.buffer());
  state.OfficeLookupShowJobCost = "F";
  state.AccrualDistributionValue = value.text();
  callExport("OFFICELOOKUP@F");
  value.setText(rt::sub(state.AccrualDistributionValue.view(), 1, 14));
  ctx.manager.Win().select("?SYS:" + std::string(field.field));
}

template <int Group>
void formLogo(OptionFormContext&) {
  setup().LogoFormType = kJobCostFormGroups[Group].logoCode;
  SelectLogoFile();
}

// "Switch Dictionaries": a dictionary installed gives its cost-code length. The switch writes the company
// record itself: when it added it to an empty file, OK now rewrites it.
void switchDictionaries(OptionFormContext& ctx) {
  SetupState& state = setup();
  state.DictionaryCostCodeLen = 0;
  callExport("SELECTDICTIONARY@F");
  if (state.DictionaryCostCodeLen != 0) SYS.CostCodeDigits = state.DictionaryCostCodeLen;
  if (ctx.insertMode && rt::RECORDS(kesdata::SYSTEMS_DECL) > 0) ctx.recordOnFile();
}

// --- opening, OK and closing -------------------------------------------------------------------------

void openJobCostOptions(OptionFormContext& ctx) {
  SetupState& state = setup();
  // The lengths the job numbers and cost codes on file have: the record's as read (after a refusal, the
  // record on file's).
  state.SavedJobIdLen = ctx.read.JobNumberDigits;
  state.SavedCostCodeLen = ctx.read.CostCodeDigits;
  // No dictionary installed from this window yet: the lengthening compares the record with the counts read.
  state.DictionaryCostCodeLen = 0;
  if (!ctx.retaking) jobCostRun = {kesdata::JOBIDLEN, kesdata::COSTCODELEN};
  ctx.setValue("LOC:AUTOINCREMENTJOB", SYS.AUTOINCREMENTJOBS != 0 ? "1" : "0");
  refreshCostTypeLabels(ctx);
  rt::Window& w = ctx.manager.Win();
  if (kesdata::GNAME.clipped() == "Wendover Accounting") w.icon = "~jcwendover.ico";
  w.control("?SWITCHDICTIONARIES").disabled = rt::RECORDS(kesdata::JCCOST_DECL) != 0;
  w.control("?BROWSEJCCODEBUTTON").disabled = !readSetupRights(kesdata::USERID.clipped()).enterCostCodes;
}

bool digitsOutOfRange(OptionFormContext& ctx) {
  for (const auto& [field, caption] : {std::pair{"JobNumberDigits", "Number of Digits in Job Number"},
                                       std::pair{"CostCodeDigits", "Number of Digits in Cost Code"}}) {
    const rt::FieldInfo* f = kesdata::SYSTEMS_DECL.layout.find(field);
    if (rt::FieldRef(*f, kesdata::SYSTEMS_DECL.buffer()).number() <= rt::Decimal(kJobCostMostDigits)) continue;
    StandardWarning(10, caption, kJobCostDigitsRange);
    ctx.manager.Win().select("?SYS:" + std::string(field));
    return true;
  }
  return false;
}

bool nextJobIdRefused(OptionFormContext& ctx) {
  if (ctx.value("LOC:AUTOINCREMENTJOB") != "1") return false;
  if (SYS.AUTOINCREMENTJOBS == 0) SYS.AUTOINCREMENTJOBS = 1;
  if (SYS.NextJobID.blank()) {
    rt::message("Please indicate the next desired Job ID.", "Provide Job ID", rt::icon::Information);
  } else if (SYS.NextJobID.clipped().size() != static_cast<std::size_t>(SYS.JobNumberDigits)) {
    rt::message("Please indicate a valid 'Next Available Job ID.'", "Wrong Number of Digits in Job ID", rt::icon::Information);
  } else {
    return false;
  }
  ctx.manager.Win().select("?SYS:NextJobID");
  return true;
}

bool costCodesOnFile() { return rt::RECORDS(kesdata::JCCODE_DECL) > 0 || rt::RECORDS(kesdata::JCCOST_DECL) > 0; }

// The first cost code in file order that is not blank (`blankToo`: the first at all); nullopt when there
// is none or the file cannot be read.
std::optional<std::string> firstCostCode(bool blankToo) {
  rt::CLEAR(kesdata::JCCODE_DECL);
  rt::Scan scan(kesdata::JCCODE_DECL);
  while (scan.next())
    if (blankToo || !kesdata::JCD.CostCode.blank()) return kesdata::JCD.CostCode.clip();
  return std::nullopt;
}

// Fewer digits stand only where the records already have them: no jobs; cost codes of the new length (a
// dictionary just switched). A cost-code file that cannot show its first code refuses the reduction.
void refuseReductions() {
  SetupState& state = setup();
  if (SYS.JobNumberDigits < state.SavedJobIdLen && rt::RECORDS(kesdata::JCHEADER_DECL) > 0) {
    rt::message("Please note that you cannot reduce the number of digits in the Job Number.", "Job Number Information");
    SYS.JobNumberDigits = state.SavedJobIdLen;
  }
  if (SYS.CostCodeDigits < state.SavedCostCodeLen && costCodesOnFile()) {
    const std::optional<std::string> first = firstCostCode(true);
    if (!first || first->size() != static_cast<std::size_t>(SYS.CostCodeDigits)) {
      rt::message("Please note that you cannot reduce the number of digits in the Cost Code.", "Cost Code Information");
      SYS.CostCodeDigits = state.SavedCostCodeLen;
    }
  }
}

bool lengtheningWanted() {
  const SetupState& state = setup();
  const std::optional<std::string> first = firstCostCode(false);
  const std::size_t digits = SYS.CostCodeDigits;
  return (first ? first->size() : digits) != digits ||
         (SYS.JobNumberDigits > state.SavedJobIdLen && rt::RECORDS(kesdata::JCHEADER_DECL) > 0) ||
         (SYS.CostCodeDigits > state.SavedCostCodeLen && costCodesOnFile());
}

// The lengthening is offered; anything but a committed one puts both counts and both globals back and
// keeps the window open. After a committed one the records have the new counts: they are the saved ones
// from then on (a further OK never lengthens twice), and the record is on file.
bool lengtheningAccepted(OptionFormContext& ctx) {
  SetupState& state = setup();
  state.DigitsConversionDone = 0;
  if (!lengtheningWanted()) return true;
  if (rt::message("You have chosen to increase the number of |digits in the Job Number and/or Cost Code.||"
                  "This could be a time consuming process.  |Are you sure you wish to proceed?",
                  "Increase Number of Digits?", rt::icon::Question, "&Yes|&No", 2) == 1)
    ChangeJobNumber();
  if (state.DigitsConversionDone == 0) {
    SYS.JobNumberDigits = state.SavedJobIdLen;
    SYS.CostCodeDigits = state.SavedCostCodeLen;
    lengthsAsOnFile();
    ctx.manager.Win().display();
    return false;
  }
  state.SavedJobIdLen = SYS.JobNumberDigits;
  state.SavedCostCodeLen = SYS.CostCodeDigits;
  state.DictionaryCostCodeLen = 0;  // the record's counts are the saved ones again
  jobCostRun = {kesdata::JOBIDLEN, kesdata::COSTCODELEN};
  if (ctx.insertMode) ctx.recordOnFile();
  return true;
}

bool jobCostOkSteps(OptionFormContext& ctx) {
  ctx.takeScreenValues();
  if (digitsOutOfRange(ctx) || nextJobIdRefused(ctx)) return false;
  refuseReductions();
  return lengtheningAccepted(ctx);
}

// The globals follow the record once it is saved (kJobCostGlobals); any other close puts the lengths back
// as the record on file holds them.
void closeJobCostOptions(OptionFormContext& ctx) {
  if (ctx.manager.Response != abc::RequestCompleted) lengthsAsOnFile();
}

constexpr std::string_view kJobCostGlobals[] = {
    "JOBIDLEN",    "COSTCODELEN", "GLO:PROJECTMANAGERTITLE", "GLO:SUPERINTENDENTTITLE", "UDCOSTTYPE",
    "UDCOSTTYPEL", "UDCOSTTYPEM", "UDCOSTTYPES",             "UDCOSTTYPEE",             "UDCOSTTYPEG"};

// --- the window as data ------------------------------------------------------------------------------

constexpr Choice kCompletionMethods[] = {{1, "User enters completion percentage"},
                                         {2, "User enters final completion cost"},
                                         {3, "User enters additional cost to complete"},
                                         {4, "User enters extra anticipated costs"}};
constexpr Choice kMissingManager[] = {{0, "Allow"}, {1, "Warn"}, {2, "Disallow"}};
constexpr std::string_view kJobIntervalTip =
    "The next Job ID offered in Job Setup will be|higher than the most recently entered Job ID|"
    "by this interval.  With an interval of 10,|the Job ID after 93220 is 93230.";

constexpr OptionField jobCostSpin(std::string_view field, std::string_view caption, std::string_view picture,
                                long high = kJobCostMostDigits) {
  return {.field = field, .caption = caption, .kind = K::Spin, .picture = picture, .low = 0, .high = high};
}
constexpr OptionField jobCostCheck(std::string_view field, std::string_view caption) {
  return {.field = field, .caption = caption, .kind = K::Check};
}
constexpr OptionField jobCostAccount(std::string_view field) {
  return {.field = field, .caption = {}, .picture = "@s12", .account = true};
}

constexpr std::array kGeneralFields{
    OptionField{.field = "JobNumberDigits", .caption = "Number of Digits in Job Number", .kind = K::Spin,
                .picture = "@n3", .low = 0, .high = kJobCostMostDigits, .accepted = jobDigitsAccepted},
    OptionField{.field = "CostCodeDigits", .caption = "Number of Digits in Cost Code", .kind = K::Spin,
                .picture = "@n3", .low = 0, .high = kJobCostMostDigits, .accepted = costCodeDigitsAccepted,
                .checkedOnAccept = true},
    OptionField{.field = "EstimatedCompletionMethod", .caption = "Estimated Completion Cost Method", .kind = K::Option,
                .tab = kJobCostGeneralTab, .choices = kCompletionMethods},
    OptionField{.field = "ProjectManagerTitle", .caption = "Title 1", .picture = "@s20"},
    OptionField{.field = "SuperintendentTitle", .caption = "Title 2", .picture = "@s20"},
    jobCostSpin("FIRSTLEVELSUBTOTALS", "Subtotaling Digit     Level 1", "@n2b"),
    jobCostSpin("SECONDLEVELSUBTOTALS", "Level 2", "@n2b"),
    jobCostSpin("MATERIALPERCENTVARIANCE", "Material Percent Variance", "@n3", 0),
    jobCostCheck("TRACKINSTALLEDUNITS", "Track Installed Material Units"),
    jobCostCheck("INCLUDESUBCONTRACTSINCOMMITTED", "Include Subcontracts In Committed Costs"),
    jobCostCheck("CHARGECOSTSTOCHANGEORDERS", "Charge Costs Directly to Change Orders"),
    jobCostCheck("JOBDEFAULTCERTIFIED", "Create All New Jobs as Certified Jobs"),
    OptionField{.field = "DISALLOWJOBSAVEONMISSINGMANAGER", .caption = "Missing Job Manager in Job Setup",
                .kind = K::Option, .choices = kMissingManager},
    OptionField{.field = "LOC:AUTOINCREMENTJOB", .caption = "Auto Assign Job ID during Job Setup", .kind = K::Check,
                .accepted = autoAssignAccepted},
    OptionField{.field = "NextJobID", .caption = "Next Available Job ID", .picture = "@s10"},
    OptionField{.field = "AUTOINCREMENTJOBS", .caption = "Interval", .picture = "@n_10b", .tip = kJobIntervalTip},
};

// The grid of the second tab, row by row: the label and the name entry in the same place (one shown at a
// time), the three accounts and, but for burden, percent, $/unit, distribution and contra account.
template <int Row>
constexpr auto costTypeFields() {
  constexpr CostTypeRow r = kJobCostTypes[Row];
  constexpr OptionField label{.field = r.label, .caption = {}, .kind = K::String, .picture = "@s17", .tab = {}};
  constexpr OptionField name{.field = r.name, .caption = {}, .picture = "@s12"};
  if constexpr (r.percent.empty()) {
    return std::array{label, name, jobCostAccount(r.open), jobCostAccount(r.closed), jobCostAccount(r.prior)};
  } else {
    return std::array{
        label, name, jobCostAccount(r.open), jobCostAccount(r.closed), jobCostAccount(r.prior),
        OptionField{.field = r.percent, .caption = {}, .picture = "@n6.2b", .accepted = Row == 0 ? laborPercentAccepted : nullptr},
        OptionField{.field = r.unit, .caption = {}, .picture = "@n-11.2b"},
        OptionField{.field = r.distribution, .caption = {}, .picture = "@s14", .accepted = distributionAccepted<Row>,
                    .lookup = distributionLookup},
        jobCostAccount(r.contra)};
  }
}

template <int Group>
constexpr auto formFields() {
  constexpr FormGroup g = kJobCostFormGroups[Group];
  return std::array{OptionField{.field = g.type, .caption = "Form Type", .kind = K::DropList, .picture = "@s10",
                                .choices = kJobCostFormTypes},
                    OptionField{.field = g.file, .caption = "Quillmere Filename", .picture = "@s250", .file = g.lookup}};
}

template <class T, std::size_t... N>
constexpr auto joinedFields(const std::array<T, N>&... parts) {
  std::array<T, (N + ...)> all{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return all;
}

constexpr auto kJobCostFields = joinedFields(
    kGeneralFields, costTypeFields<0>(), costTypeFields<1>(), costTypeFields<2>(), costTypeFields<3>(),
    costTypeFields<4>(), costTypeFields<5>(),
    std::array{OptionField{.field = "LOC:EDITCOSTTYPES", .caption = "Edit Cost Type Names", .kind = K::Check,
                           .tab = kJobCostBurdenTab, .accepted = editCostTypesAccepted}},
    formFields<0>(), formFields<1>(), formFields<2>());

constexpr OptionValue kJobCostValues[] = {
    {.name = "LOC:AUTOINCREMENTJOB"}, {.name = "LOC:EDITCOSTTYPES", .initial = "0"},
    {.name = "LOC:TYPELDISPLAY"},     {.name = "LOC:TYPEMDISPLAY"},
    {.name = "LOC:TYPESDISPLAY"},     {.name = "LOC:TYPEEDISPLAY"},
    {.name = "LOC:TYPEGDISPLAY"},     {.name = "LOC:TYPEBDISPLAY"},
};

// Groups, in screen order.
constexpr std::string_view kJobCostStructureMembers[] = {"JobNumberDigits", "CostCodeDigits"};
constexpr std::string_view kJobCostTitleMembers[] = {"ProjectManagerTitle", "SuperintendentTitle"};
constexpr std::string_view kJobCostCodeMembers[] = {"?BROWSEJCCODEBUTTON", "?SWITCHDICTIONARIES"};
constexpr std::string_view kJobCostMiscMembers[] = {
    "FIRSTLEVELSUBTOTALS",       "SECONDLEVELSUBTOTALS", "MATERIALPERCENTVARIANCE",        "TRACKINSTALLEDUNITS",
    "INCLUDESUBCONTRACTSINCOMMITTED", "CHARGECOSTSTOCHANGEORDERS", "JOBDEFAULTCERTIFIED",
    "DISALLOWJOBSAVEONMISSINGMANAGER"};
constexpr std::string_view kJobCostNumberingMembers[] = {"LOC:AUTOINCREMENTJOB", "NextJobID", "AUTOINCREMENTJOBS"};
constexpr std::string_view kJobCostAccountMembers[] = {
    "LOC:TYPELDISPLAY", "UDCostTypeL", "LaborOpen", "LaborClosed", "LaborPrior", "LABORBURDENPERCENT",
    "LABORUNITBURDEN", "LaborBurden", "LaborBurdenContra",
    "LOC:TYPEMDISPLAY", "UDCostTypeM", "MaterialOpen", "MaterialClosed", "MaterialPrior", "MATERIALBURDENPERCENT",
    "MATERIALUNITBURDEN", "MaterialBurden", "MaterialBurdenContra",
    "LOC:TYPESDISPLAY", "UDCostTypeS", "SubcontractOpen", "SubcontractClosed", "SubcontractPrior",
    "SUBCONTRACTBURDENPERCENT", "SUBCONTRACTUNITBURDEN", "SubcontractBurden", "SubcontractBurdenContra",
    "LOC:TYPEEDISPLAY", "UDCostTypeE", "EquipmentOpen", "EquipmentClosed", "EquipmentPrior", "EQUIPMENTBURDENPERCENT",
    "EQUIPMENTUNITBURDEN", "EquipmentBurden", "EquipmentBurdenContra",
    "LOC:TYPEGDISPLAY", "UDCostTypeG", "GeneralOpen", "GeneralClosed", "GeneralPrior", "GENERALBURDENPERCENT",
    "GENERALUNITBURDEN", "GeneralBurden", "GeneralBurdenContra",
    "LOC:TYPEBDISPLAY", "UDCostType", "BurdenOpen", "BurdenClosed", "BurdenPrior"};
constexpr std::string_view kSubcontractFormMembers[] = {"SUBCONTRACTFORMFORMAT", "SubcontractFormFilename", "?SUBCONTRACTLOGO"};
constexpr std::string_view kOwnerFormMembers[] = {"OWNERCHANGEORDERFORMAT", "OwnerChangeOrderFilename", "?OWNERCHANGEORDERLOGO"};
constexpr std::string_view kSubChangeFormMembers[] = {"SUBCHANGEORDERFORMAT", "SubChangeOrderFilename",
                                                      "?SUBCONTRACTCHANGEORDERLOGO"};

constexpr OptionGroup kJobCostGroups[] = {
    {"?StructureGroup", "Job and Cost Code Structure", kJobCostStructureMembers, kJobCostGeneralTab},
    {"?TitlesGroup", "Job Manager Titles", kJobCostTitleMembers, kJobCostGeneralTab},
    {"?CostCodeGroup", "Cost Code Setup", kJobCostCodeMembers, kJobCostGeneralTab},
    {"?MiscellaneousGroup", "Miscellaneous", kJobCostMiscMembers, kJobCostGeneralTab},
    {"?NumberingGroup", "Job Numbering", kJobCostNumberingMembers, kJobCostGeneralTab},
    {"?AccountsGroup", "Default G/L Accounts", kJobCostAccountMembers, kJobCostBurdenTab},
    {kJobCostFormGroups[0].group, kJobCostFormGroups[0].caption, kSubcontractFormMembers, kJobCostFormsTab},
    {kJobCostFormGroups[1].group, kJobCostFormGroups[1].caption, kOwnerFormMembers, kJobCostFormsTab},
    {kJobCostFormGroups[2].group, kJobCostFormGroups[2].caption, kSubChangeFormMembers, kJobCostFormsTab},
};

// The auto-assign rule, the cost-type names or their labels, the Quillmere rows by form type.
constexpr std::string_view kJobNumberingRows[] = {"NextJobID", "AUTOINCREMENTJOBS"};
constexpr std::string_view kCostTypeLabels[] = {"LOC:TYPELDISPLAY", "LOC:TYPEMDISPLAY", "LOC:TYPESDISPLAY",
                                                "LOC:TYPEEDISPLAY", "LOC:TYPEGDISPLAY", "LOC:TYPEBDISPLAY"};
constexpr std::string_view kCostTypeNames[] = {"UDCostTypeL", "UDCostTypeM", "UDCostTypeS",
                                               "UDCostTypeE", "UDCostTypeG", "UDCostType"};
constexpr std::string_view kSubcontractFile[] = {"SubcontractFormFilename"};
constexpr std::string_view kOwnerFile[] = {"OwnerChangeOrderFilename"};
constexpr std::string_view kSubChangeFile[] = {"SubChangeOrderFilename"};
constexpr OptionRule kJobCostRules[] = {
    {"LOC:AUTOINCREMENTJOB", "1", RuleEffect::Enable, kJobNumberingRows},
    {"LOC:EDITCOSTTYPES", "1", RuleEffect::Hide, kCostTypeLabels},
    {"LOC:EDITCOSTTYPES", "1", RuleEffect::Hide, kCostTypeNames, true},
    {"SUBCONTRACTFORMFORMAT", "Quillmere", RuleEffect::Enable, kSubcontractFile},
    {"OWNERCHANGEORDERFORMAT", "Quillmere", RuleEffect::Enable, kOwnerFile},
    {"SUBCHANGEORDERFORMAT", "Quillmere", RuleEffect::Enable, kSubChangeFile},
};

const OptionButton kJobCostButtons[] = {
    {.equate = "?BROWSEJCCODEBUTTON", .caption = "Enter Cost Codes", .callExport = "BROWSEJCCODE@F",
     .tabKeySelects = kJobCostBurdenTab},
    {.equate = "?SWITCHDICTIONARIES", .caption = "Switch Dictionaries", .press = switchDictionaries},
    {.equate = "?FORCEJCDEFAULTS", .caption = "Force Defaults", .callExport = "FORCEJCDEFAULTS@F", .tab = kJobCostBurdenTab},
    {.equate = "?SUBCONTRACTLOGO", .caption = "Select Logo...", .press = formLogo<0>},
    {.equate = "?OWNERCHANGEORDERLOGO", .caption = "Select Logo...", .press = formLogo<1>},
    {.equate = "?SUBCONTRACTCHANGEORDERLOGO", .caption = "Select Logo...", .press = formLogo<2>},
};

// The change log of OK, in its order: the general options, then the two other tabs.
constexpr NumberStyle kJobCostNumber = NumberStyle::NoTrailingZeros;
constexpr LoggedOption jobCostChanged(std::string_view field, std::string_view caption) {
  return {field, D::ChangedFromTo, caption, kJobCostNumber};
}
constexpr LoggedOption jobCostTurned(std::string_view field, std::string_view caption) {
  return {field, D::Switch, caption};
}
constexpr Choice kCompletionMethodLog[] = {{1, "Computer Calculates by Percent Complete"},
                                           {2, "User enters final completion cost"},
                                           {3, "User enters additional cost to complete"},
                                           {4, "User enters extra anticipated costs"}};

constexpr LoggedOption kJobCostLog[] = {
    jobCostChanged("JobNumberDigits", "Job Number Digits"),
    jobCostChanged("CostCodeDigits", "Cost Code Digits"),
    {"EstimatedCompletionMethod", D::ChangedTo, "Estimated Completion Cost Method", kJobCostNumber, kCompletionMethodLog},
    jobCostChanged("ProjectManagerTitle", "Job Manager Title 1"),
    jobCostChanged("SuperintendentTitle", "Job Manager Title 2"),
    jobCostChanged("FIRSTLEVELSUBTOTALS", "1st Level Subtotals"),
    jobCostChanged("SECONDLEVELSUBTOTALS", "2nd Level Subtotals"),
    jobCostChanged("MATERIALPERCENTVARIANCE", "Material Percent Variance"),
    jobCostTurned("TRACKINSTALLEDUNITS", "Track Installed Material Units"),
    jobCostTurned("INCLUDESUBCONTRACTSINCOMMITTED", "Include Subcontracts in Committed Costs"),
    jobCostChanged("AUTOINCREMENTJOBS", "Auto Assign Job Interval"),
    jobCostChanged("NextJobID", "Next Available Job ID"),
    jobCostTurned("JOBDEFAULTCERTIFIED", "Create All New Jobs as Certified Jobs"),
    // The second tab.
    jobCostChanged("UDCostTypeL", "Labor Cost Type"),
    jobCostChanged("UDCostTypeM", "Material Cost Type"),
    jobCostChanged("UDCostTypeS", "Subcontract Cost Type"),
    jobCostChanged("UDCostTypeE", "Equipment Cost Type"),
    jobCostChanged("UDCostTypeG", "General Cost Type"),
    jobCostChanged("UDCostType", "User-Defined Cost Type"),
    jobCostChanged("LaborOpen", "Open Jobs Labor Account"),
    jobCostChanged("MaterialOpen", "Open Jobs Material Account"),
    jobCostChanged("SubcontractOpen", "Open Jobs Subcontract Account"),
    jobCostChanged("EquipmentOpen", "Open Jobs Equipment Account"),
    jobCostChanged("GeneralOpen", "Open Jobs General Account"),
    jobCostChanged("BurdenOpen", "Open Jobs Burden Account"),
    jobCostChanged("LaborClosed", "Closed Jobs Labor Account"),
    jobCostChanged("MaterialClosed", "Closed Jobs Material Account"),
    jobCostChanged("SubcontractClosed", "Closed Jobs Subcontract Account"),
    jobCostChanged("EquipmentClosed", "Closed Jobs Equipment Account"),
    jobCostChanged("GeneralClosed", "Closed Jobs General Account"),
    jobCostChanged("BurdenClosed", "Closed Jobs Burden Account"),
    jobCostChanged("LaborPrior", "Prior Year Labor Account"),
    jobCostChanged("MaterialPrior", "Prior Year Material Account"),
    jobCostChanged("SubcontractPrior", "Prior Year Subcontract Account"),
    jobCostChanged("EquipmentPrior", "Prior Year Equipment Account"),
    jobCostChanged("GeneralPrior", "Prior Year General Account"),
    jobCostChanged("BurdenPrior", "Prior Year Burden Account"),
    jobCostChanged("LABORBURDENPERCENT", "Labor Burden Percent"),
    jobCostChanged("MATERIALBURDENPERCENT", "Material Burden Percent"),
    jobCostChanged("SUBCONTRACTBURDENPERCENT", "Subcontract Burden Percent"),
    jobCostChanged("EQUIPMENTBURDENPERCENT", "Equipment Burden Percent"),
    jobCostChanged("GENERALBURDENPERCENT", "General Burden Percent"),
    jobCostChanged("LABORUNITBURDEN", "Labor Unit Burden Amount"),
    jobCostChanged("MATERIALUNITBURDEN", "Material Unit Burden Amount"),
    jobCostChanged("SUBCONTRACTUNITBURDEN", "Subcontract Unit Burden Amount"),
    jobCostChanged("EQUIPMENTUNITBURDEN", "Equipment Unit Burden Amount"),
    jobCostChanged("GENERALUNITBURDEN", "General Unit Burden Amount"),
    jobCostChanged("LaborBurden", "Labor Burden Distribution"),
    jobCostChanged("MaterialBurden", "Material Burden Distribution"),
    jobCostChanged("SubcontractBurden", "Subcontract Burden Distribution"),
    jobCostChanged("EquipmentBurden", "Equipment Burden Distribution"),
    jobCostChanged("GeneralBurden", "General Burden Distribution"),
    jobCostChanged("LaborBurdenContra", "Labor Burden Contra Account"),
    jobCostChanged("MaterialBurdenContra", "Material Burden Contra Account"),
    jobCostChanged("SubcontractBurdenContra", "Subcontract Burden Contra Account"),
    jobCostChanged("EquipmentBurdenContra", "Equipment Burden Contra Account"),
    jobCostChanged("GeneralBurdenContra", "General Burden Contra Account"),
    jobCostChanged("SUBCONTRACTFORMFORMAT", "Subcontract Form type"),
    jobCostChanged("OWNERCHANGEORDERFORMAT", "Owner Change Order Form type"),
    jobCostChanged("SUBCHANGEORDERFORMAT", "Subcontract Change Order Form type"),
    {"SubcontractFormFilename", D::SetValue, "Subcontract Form Filename"},
    {"OwnerChangeOrderFilename", D::SetValue, "Owner Change Order Form Filename"},
    {"SubChangeOrderFilename", D::SetValue, "Subcontract Change Order Form Filename"},
};

constexpr const rt::FileDecl* kJobCostFiles[] = {&kesdata::JCCOST_DECL, &kesdata::JCHEADER_DECL, &kesdata::JCCODE_DECL};

}  // namespace

const OptionWindow& jobCostOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsJC",
      .title = "Setup Options",
      .changeTitle = "Job Costing Setup Options",
      .icon = "jc.ico",
      .action = "Setup Accounting Options JC",
      .fields = kJobCostFields,
      .logged = kJobCostLog,
      .openingHelp = "html/SU_Accounting_Options.htm",
      .trainingCode = "SUJC",
      .trainingTakesScreenValues = true,
      .autoEntrySection = "SetupOptionsJC",
      .tabs = kJobCostTabs,
      .groups = kJobCostGroups,
      .values = kJobCostValues,
      .rules = kJobCostRules,
      .buttons = kJobCostButtons,
      .files = kJobCostFiles,
      .globals = kJobCostGlobals,
      .opening = openJobCostOptions,
      .firstOkSteps = jobCostOkSteps,
      .closing = closeJobCostOptions,
  };
  return window;
}

void SetupOptionsJC() { RunOptionForm(jobCostOptionsWindow()); }

namespace {
const RegisterOptionWindow kJobCostChecked(jobCostOptionsWindow);
}  // namespace

}  // namespace kesm2
