// The setup windows and the structure utilities in the registry by their exported names. The windows of
// other modules that the hubs and the option windows open (the payroll module's setup windows and a few
// module windows) are registered as recording exports under their names, so that every button reaches one.
#include <string_view>

#include "kesm2/frame/library.h"
#include "kesm2/setup/options/direct_deposit_settings.h"
#include "kesm2/setup/options/force_defaults.h"
#include "kesm2/setup/options/lien_waiver_setup.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/select_check_format.h"
#include "kesm2/setup/options/setup_reminders.h"
#include "kesm2/setup/structure/cost_code_windows.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/exports/registry.h"

namespace kesm2 {

namespace {

template <void (*Procedure)()>
void loaded() {
  ensureLibraryLoaded();
  Procedure();
}

struct Registrar {
  Registrar() { registerSetupExports(); }
};
const Registrar registrar;

}  // namespace

void registerSetupExports() {
  static const bool once = [] {
    rt::registerExport("SETUPOPTIONS@F", loaded<SetupOptions>, "Setup Accounting Options: the hub of the option windows");
    rt::registerExport("SETUPOPTIONSPR@F", loaded<SetupOptionsPR>, "Payroll Setup: the hub of the payroll setup windows");
    rt::registerExport("SETUPOPTIONSEQ@F", loaded<SetupOptionsEQ>, "equipment-costing options of the company record");
    rt::registerExport("UPDATEPRPOSTINGS@F", loaded<UpdatePRPostings>, "payroll postings and paycheck options");
    rt::registerExport("UPDATEDIRECTDEPOSITSETTINGS@F", loaded<UpdateDirectDepositSettings>,
                       "the direct-deposit cash account, employees and bank details");
    rt::registerExport("SETUPOPTIONSMISC@F", loaded<SetupOptionsMisc>,
                       "country, currency, notifications, check language and the workstation's mail settings");
    rt::registerExport("SETUPOPTIONSCS@F", loaded<SetupOptionsCS>,
                       "cash-sales accounts, tax invoice batch and vendor, receipt message and hardware");
    rt::registerExport("SETUPREMINDERS@F", loaded<SetupReminders>, "how the reminders are shown, and their thresholds");
    rt::registerExport("SETUPCOMPANY@F", loaded<SetupCompany>, "the company's name, address, numbers and title bar");
    rt::registerExport("SETUPOPTIONSCC@F", loaded<SetupOptionsCC>, "card-processing options of the company record");
    rt::registerExport("SETUPOPTIONSIN@F", loaded<SetupOptionsIN>, "inventory options of the company record");
    rt::registerExport("SETUPOPTIONSGL@F", loaded<SetupOptionsGL>, "general-ledger options of the company record");
    rt::registerExport("SETUPPAPERTRAIL@F", loaded<SetupPaperTrail>, "preferences for creating a paper trail");
    rt::registerExport("UPDATEJOURNAL@F", loaded<UpdateJournal>, "the last journal number used by postings");
    rt::registerExport("SETUPOVERVIEW@F", loaded<SetupOverview>, "the financial overview's statement line items");
    rt::registerExport("SETUPOVERVIEWPICKGROUP@F", loaded<SetupOverviewPickGroup>, "pick a statement line item");
    rt::registerExport("TAILORCURRENTPERIOD@F", loaded<TailorCurrentPeriod>, "the company's current fiscal period");
    rt::registerExport("SETUPOPTIONSAR@F", loaded<SetupOptionsAR>, "receivables options of the company record");
    rt::registerExport("SETUPOPTIONSJC@F", loaded<SetupOptionsJC>, "job-cost options of the company record");
    rt::registerExport("SETUPVAT@F", loaded<SetupVAT>, "the names of the additional tax (GST, VAT)");
    rt::registerExport("SELECTCHECKFORMAT@F", loaded<SelectCheckFormat>,
                       "choose the printed layout of a check, an invoice or a label sheet");
    rt::registerExport("SETUPOPTIONSAP@F", loaded<SetupOptionsAP>, "payables options of the company record");
    rt::registerExport("LIENWAIVERSETUP@F", loaded<LienWaiverSetup>,
                       "the layout of each kind of lien waiver (the APLIMITS row \"Lien Waivers\")");
    rt::registerExport("SETUPOPTIONSSO@F", loaded<SetupOptionsSO>, "sales-order and price-quote options of the company record");
    rt::registerExport("SETUPOPTIONSPO@F", loaded<SetupOptionsPO>, "purchase-order options of the company record");
    rt::registerExport("FORCEAPDEFAULTS@F", loaded<ForceAPDefaults>, "force the payables defaults into chosen vendors");
    rt::registerExport("FORCEARDEFAULTS@F", loaded<ForceARDefaults>, "force the receivables defaults into chosen customers");
    rt::registerExport("CHANGEGLACCOUNT@F", loaded<ChangeGLAccount>,
                       "lengthen every general-ledger account number by the digits added to the segments");
    rt::registerExport("UPGRADEACCOUNTNUMBERS@F", loaded<UpgradeAccountNumbers>, "the account upgrade's progress window");
    rt::registerExport("CHANGEGLEXCEPTIONS@F", loaded<ChangeGLExceptions>, "exception endings of the account lengthening");
    rt::registerExport("CHANGEGLEXCEPTIONSDETAIL@F", loaded<ChangeGLExceptionsDetail>, "one exception ending");
    rt::registerExport("CHANGEJOBNUMBER@F", loaded<ChangeJobNumber>,
                       "lengthen every job number and cost code by the digits added in the job-cost options");
    rt::registerExport("SELECTDICTIONARY@F", loaded<SelectDictionary>,
                       "replace the cost-code dictionary by one of the dictionaries shipped with the program");
    rt::registerExport("FORCEJCDEFAULTS@F", loaded<ForceJCDefaults>,
                       "force the default job-cost accounts and burden into cost codes, budget lines and jobs");
    rt::registerExport("OFFICELOOKUP@F", loaded<OfficeLookup>, "pick an accrual-distribution target: distribute, an account or a cost code");
    mods::registerPayrollSetupStandIns();
    mods::registerSharedStandIns();
    return true;
  }();
  (void)once;
}

}  // namespace kesm2
