// The setup windows of this library: the option windows (each an OptionWindow read by the OptionForm
// frame) and the two hubs that open them.
#pragma once
#include "kesm2/setup/options/option_form.h"

namespace kesm2 {

// SETUPOPTIONSEQ@F: the equipment-costing options.
const OptionWindow& equipmentOptionsWindow();
void SetupOptionsEQ();

// SETUPOPTIONSAR@F: the receivables options.
const OptionWindow& receivablesOptionsWindow();
void SetupOptionsAR();
// SETUPVAT@F: the names of the additional tax, on the calling thread's SYSTEMS buffer.
void SetupVAT();

// SETUPOPTIONSAP@F: the payables options.
const OptionWindow& payablesOptionsWindow();
void SetupOptionsAP();
// "AP Check Copies": the payables check's copies and collation, on the calling thread's SYSTEMS buffer.
void SetupCopies();

// SETUPOPTIONSSO@F and SETUPOPTIONSPO@F: the sales-order and the purchase-order options.
const OptionWindow& salesOrderOptionsWindow();
void SetupOptionsSO();
const OptionWindow& purchaseOrderOptionsWindow();
void SetupOptionsPO();

// UPDATEPRPOSTINGS@F: the payroll postings and paycheck options.
const OptionWindow& payrollPostingsWindow();
void UpdatePRPostings();

// SETUPOPTIONSJC@F: the job-cost options.
const OptionWindow& jobCostOptionsWindow();
void SetupOptionsJC();

// SETUPOPTIONSIN@F: the inventory options.
const OptionWindow& inventoryOptionsWindow();
void SetupOptionsIN();

// SETUPOPTIONSMISC@F: the country, currency, notifications, check language and mail settings.
const OptionWindow& miscellaneousOptionsWindow();
void SetupOptionsMisc();

// SETUPOPTIONSCS@F: the cash-sales options.
const OptionWindow& cashSalesOptionsWindow();
void SetupOptionsCS();

// SETUPOPTIONSGL@F: the general-ledger options.
const OptionWindow& ledgerOptionsWindow();
void SetupOptionsGL();
// SETUPPAPERTRAIL@F: the paper-trail module values.
void SetupPaperTrail();
// UPDATEJOURNAL@F: the last journal number, in the calling thread's SYSTEMS buffer.
void UpdateJournal();
// SETUPOVERVIEW@F: the financial overview's line items of a statement design (DECIMALVARIABLE: its
// number; REPORTFILTER "Projections": the pro forma balance sheet's); SETUPOVERVIEWPICKGROUP@F: the pick
// list of the design's line items (GLOBALRESPONSE completed: the GLGROUP buffer holds the choice).
void SetupOverview();
void SetupOverviewPickGroup();
// TAILORCURRENTPERIOD@F: the company's current fiscal period and its label, in the record and globals.
void TailorCurrentPeriod();

// SETUPOPTIONSCC@F: the card-processing options.
const OptionWindow& cardOptionsWindow();
void SetupOptionsCC();

// SETUPCOMPANY@F: the company's own data and its title bar.
const OptionWindow& companySetupWindow();
void SetupCompany();

// SETUPOPTIONS@F: "Setup Accounting Options", the hub of the module option windows.
void SetupOptions();
// SETUPOPTIONSPR@F: "Payroll Setup", the hub of the payroll module's setup windows.
void SetupOptionsPR();

// Registers the setup exports, and the recording exports of the other modules' windows they open; once per
// process.
void registerSetupExports();

}  // namespace kesm2
