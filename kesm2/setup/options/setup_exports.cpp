// The setup windows and the structure utilities in the registry by their exported names, each with the
// right that opens it (the right the hub gives its button: the payroll setup right for the payroll setup
// windows, the setup right for the others; none for the hubs and the reminders), what it needs of the
// company record when it is opened directly (the forced defaults do not open without one), and what it
// opens from inside it beyond the windows of its own right without their rights being asked. The windows
// of other modules that the hubs and the option windows open (the payroll module's setup windows and a
// few module windows) are registered as recording exports under their names, so that every button
// reaches one.
#include <string_view>

#include "kesm2/setup/options/direct_deposit_settings.h"
#include "kesm2/setup/options/force_defaults.h"
#include "kesm2/setup/options/lien_waiver_setup.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/select_check_format.h"
#include "kesm2/setup/options/setup_access.h"
#include "kesm2/setup/options/setup_reminders.h"
#include "kesm2/setup/structure/cost_code_windows.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/kesdata/files/glbank.h"
#include "platform/kesdata/files/premp.h"
#include "platform/modules/libs/standin_calls.h"

namespace kesm2 {

namespace {

struct SetupExport {
  const char* name;
  void (*procedure)();
  const char* summary;
  SetupRight right;
  CompanyBuffer buffer = CompanyBuffer::Read;
  LetInReach reach = {};  // what the window opens from inside it without the right of its own
};

constexpr SetupRight kSetup = SetupRight::Setup;
constexpr SetupRight kPayroll = SetupRight::PayrollSetup;
constexpr SetupRight kEveryone = SetupRight::Everyone;
constexpr CompanyBuffer kRead = CompanyBuffer::Read;
constexpr CompanyBuffer kNeeded = CompanyBuffer::Needed;

// The payroll postings open the check format picker, whose own door is the setup right's (the payables
// and receivables options open it too): a user the payroll setup right let into the postings picks the
// payroll check's format there.
constexpr std::string_view kPostingsWindows[] = {"SELECTCHECKFORMAT@F"};
// The direct-deposit settings hand a checking account to the ledger module's bank form (GLBANK) and an
// employee to the payroll module's direct-deposit window (PREMP): opened from there they are not asked
// the ledger accounts' or the employees' right. Any other form is.
constexpr const rt::FileDecl* kDirectDepositForms[] = {&kesdata::GLBANK_DECL, &kesdata::PREMP_DECL};

const SetupExport kSetupExports[] = {
    {"SETUPOPTIONS@F", SetupOptions, "Setup Accounting Options: the hub of the option windows", kEveryone},
    {"SETUPOPTIONSPR@F", SetupOptionsPR, "Payroll Setup: the hub of the payroll setup windows", kEveryone},
    {"SETUPOPTIONSEQ@F", SetupOptionsEQ, "equipment-costing options of the company record", kSetup},
    {"UPDATEPRPOSTINGS@F", UpdatePRPostings, "payroll postings and paycheck options", kPayroll, kRead,
     {.windows = kPostingsWindows}},
    {"UPDATEDIRECTDEPOSITSETTINGS@F", UpdateDirectDepositSettings,
     "the direct-deposit cash account, employees and bank details", kPayroll, kRead, {.forms = kDirectDepositForms}},
    {"SETUPOPTIONSMISC@F", SetupOptionsMisc,
     "country, currency, notifications, check language and the workstation's mail settings", kSetup},
    {"SETUPOPTIONSCS@F", SetupOptionsCS,
     "cash-sales accounts, tax invoice batch and vendor, receipt message and hardware", kSetup},
    {"SETUPREMINDERS@F", SetupReminders, "how the reminders are shown, and their thresholds", kEveryone},
    {"SETUPCOMPANY@F", SetupCompany, "the company's name, address, numbers and title bar", kSetup},
    {"SETUPOPTIONSCC@F", SetupOptionsCC, "card-processing options of the company record", kSetup},
    {"SETUPOPTIONSIN@F", SetupOptionsIN, "inventory options of the company record", kSetup},
    {"SETUPOPTIONSGL@F", SetupOptionsGL, "general-ledger options of the company record", kSetup},
    {"SETUPPAPERTRAIL@F", SetupPaperTrail, "preferences for creating a paper trail", kSetup},
    {"UPDATEJOURNAL@F", UpdateJournal, "the last journal number used by postings", kSetup},
    {"SETUPOVERVIEW@F", SetupOverview, "the financial overview's statement line items", kSetup},
    {"SETUPOVERVIEWPICKGROUP@F", SetupOverviewPickGroup, "pick a statement line item", kSetup},
    {"TAILORCURRENTPERIOD@F", TailorCurrentPeriod, "the company's current fiscal period", kSetup},
    {"SETUPOPTIONSAR@F", SetupOptionsAR, "receivables options of the company record", kSetup},
    {"SETUPOPTIONSJC@F", SetupOptionsJC, "job-cost options of the company record", kSetup},
    {"SETUPVAT@F", SetupVAT, "the names of the additional tax (GST, VAT)", kSetup},
    {"SELECTCHECKFORMAT@F", SelectCheckFormat, "choose the printed layout of a check, an invoice or a label sheet", kSetup},
    {"SETUPOPTIONSAP@F", SetupOptionsAP, "payables options of the company record", kSetup},
    {"LIENWAIVERSETUP@F", LienWaiverSetup, "the layout of each kind of lien waiver (the APLIMITS row \"Lien Waivers\")",
     kSetup},
    {"SETUPOPTIONSSO@F", SetupOptionsSO, "sales-order and price-quote options of the company record", kSetup},
    {"SETUPOPTIONSPO@F", SetupOptionsPO, "purchase-order options of the company record", kSetup},
    {"FORCEAPDEFAULTS@F", ForceAPDefaults, "force the payables defaults into chosen vendors", kSetup, kNeeded},
    {"FORCEARDEFAULTS@F", ForceARDefaults, "force the receivables defaults into chosen customers", kSetup, kNeeded},
    {"CHANGEGLACCOUNT@F", ChangeGLAccount,
     "lengthen every general-ledger account number by the digits added to the segments", kSetup},
    {"UPGRADEACCOUNTNUMBERS@F", UpgradeAccountNumbers, "the account upgrade's progress window", kSetup},
    {"CHANGEGLEXCEPTIONS@F", ChangeGLExceptions, "exception endings of the account lengthening", kSetup},
    {"CHANGEGLEXCEPTIONSDETAIL@F", ChangeGLExceptionsDetail, "one exception ending", kSetup},
    {"CHANGEJOBNUMBER@F", ChangeJobNumber,
     "lengthen every job number and cost code by the digits added in the job-cost options", kSetup},
    {"SELECTDICTIONARY@F", SelectDictionary,
     "replace the cost-code dictionary by one of the dictionaries shipped with the program", kSetup, kNeeded},
    {"FORCEJCDEFAULTS@F", ForceJCDefaults,
     "force the default job-cost accounts and burden into cost codes, budget lines and jobs", kSetup, kNeeded},
    {"OFFICELOOKUP@F", OfficeLookup, "pick an accrual-distribution target: distribute, an account or a cost code", kSetup},
};

struct Registrar {
  Registrar() { registerSetupExports(); }
};
const Registrar registrar;

}  // namespace

void registerSetupExports() {
  static const bool once = [] {
    for (const SetupExport& e : kSetupExports)
      registerSetupExport(e.name, e.procedure, e.summary, e.right, e.buffer, e.reach);
    mods::registerPayrollSetupStandIns();
    mods::registerSharedStandIns();
    return true;
  }();
  (void)once;
}

}  // namespace kesm2
