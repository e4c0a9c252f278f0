// The report-type table: one descriptor per report type, in the view library's tree order.
#include "kesm2/colvane/catalogue/report_type.h"

#include "kesm2/colvane/builders/equipment_builders.h"
#include "kesm2/colvane/builders/job_detail_builders.h"
#include "kesm2/colvane/builders/job_listing_builders.h"
#include "kesm2/colvane/builders/job_summary_builders.h"
#include "kesm2/colvane/builders/ledger_builders.h"
#include "kesm2/colvane/builders/payables_builders.h"
#include "kesm2/colvane/builders/payroll_builders.h"
#include "kesm2/colvane/builders/receivables_builders.h"
#include "kesm2/colvane/catalogue/bind_equipment.h"
#include "kesm2/colvane/catalogue/bind_job_costs.h"
#include "kesm2/colvane/catalogue/bind_job_detail.h"
#include "kesm2/colvane/catalogue/bind_job_listing.h"
#include "kesm2/colvane/catalogue/bind_ledger.h"
#include "kesm2/colvane/catalogue/bind_orders.h"
#include "kesm2/colvane/catalogue/bind_payables.h"
#include "kesm2/colvane/catalogue/bind_payroll.h"
#include "kesm2/colvane/catalogue/bind_receivables.h"
#include "kesm2/colvane/catalogue/builder_equipment.h"
#include "kesm2/colvane/catalogue/builder_job_detail.h"
#include "kesm2/colvane/catalogue/builder_job_listing.h"
#include "kesm2/colvane/catalogue/builder_job_summary.h"
#include "kesm2/colvane/catalogue/builder_ledger.h"
#include "kesm2/colvane/catalogue/builder_orders.h"
#include "kesm2/colvane/catalogue/builder_payables.h"
#include "kesm2/colvane/catalogue/builder_payroll.h"
#include "kesm2/colvane/catalogue/builder_receivables.h"
#include "kesm2/colvane/catalogue/catalogue_jobcost.h"
#include "kesm2/colvane/catalogue/catalogue_payables.h"
#include "kesm2/colvane/catalogue/catalogue_payroll.h"
#include "kesm2/colvane/catalogue/catalogue_receivables.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {
namespace {

using enum ModuleGroup;
using enum RowSourceKind;
using enum FilterPage;
namespace rows = catalogue_rows;

// Stands in the right-byte place of a type that no right guards, with the same value as
// LibraryPlace's default. The bytes of the USERFILE row count from 0, so a negative number cannot
// be mistaken for a real one. It settles the right alone; the flags beside it decide on the tree
// and the copy window. {kNone, kInTree} gives "Posted Invoice Detail" a node without a right,
// while {kNone, 0} keeps "Cash Disbursements" out of both.
constexpr std::int16_t kNone = -1;

// A new report type is one line here; its catalogue rows, column map, bind routines and hooks live in
// its family's files.
// clang-format off
constexpr ReportTypeDescriptor kReportTypes[] = {
    // name, code, group, records per event, catalogue,
    //  builder, bind routines, row source, hooks,
    //  drill-down, {right byte, library flags}, filter page
    {"Transaction Report", 11, GeneralLedger, 200, rows::kTransactionReport,
     builder_decls::kTransactionReport, bind_catalogues::kTransactionReportRoutines, Builder, &kLedgerLineHooks,
     &drill_downs::OVVIEWTRANSACTION, {111, kInTree | kCopied}, LedgerTransactionLimits},
    {"Detail by Account", 12, GeneralLedger, 200, rows::kDetailByAccount,
     builder_decls::kDetailByAccount, bind_catalogues::kDetailByAccountRoutines, Builder, &kLedgerLineHooks,
     &drill_downs::OVVIEWTRANSACTION, {112, kInTree | kCopied}, LedgerDetailLimits},
    {"Check Registers", 13, GeneralLedger, 200, rows::kCheckRegisters,
     builder_decls::kCheckRegisters, bind_catalogues::kCheckRegistersRoutines, Builder, &kCheckRegisterHooks,
     &drill_downs::OVVIEWTRANSACTION, {113, kInTree | kCopied}, LedgerDetailLimits},
    {"Chart of Accounts Listing", 14, GeneralLedger, 200, rows::kChartOfAccountsListing,
     builder_decls::kChartOfAccountsListing, bind_catalogues::kChartOfAccountsListingRoutines, Declared, nullptr,
     &drill_downs::UPDATEGLMASTER, {114, kInTree | kCopied}, Plain},
    {"Trial Balance", 16, GeneralLedger, 10, rows::kTrialBalance,
     builder_decls::kTrialBalance, bind_catalogues::kTrialBalanceRoutines, Builder, &kTrialBalanceHooks,
     &drill_downs::OVGLDETAIL, {116, kInTree | kCopied}, FiscalPeriods},
    {"Cash Disbursements", 15, GeneralLedger, 200, rows::kCashDisbursements,
     builder_decls::kCashDisbursements, {}, Builder, &kCashDisbursementsHooks,
     nullptr, {kNone, 0}, Plain},
    {"Subsidiary Schedule", 0, GeneralLedger, 0, {},
     {}, {}, Nothing, nullptr,
     &drill_downs::OVGLDETAIL, {kNone, 0}, Plain},
    {"Posted Invoice Analysis", 53, AccountsPayable, 200, rows::kPostedInvoiceAnalysis,
     builder_decls::kPostedInvoiceAnalysis, bind_catalogues::kPostedInvoiceAnalysisRoutines, Builder, &kPostedInvoiceAnalysisHooks,
     &drill_downs::OVVIEWAPINV, {163, kInTree | kCopied}, Plain},
    {"Posted Invoice Detail", 54, AccountsPayable, 200, rows::kPostedInvoiceDetail,
     builder_decls::kPostedInvoiceDetail, bind_catalogues::kPostedInvoiceDetailRoutines, Builder, &kPostedInvoiceDetailHooks,
     &drill_downs::OVVIEWAPINV, {kNone, kInTree}, Plain},
    {"Invoice Payment Detail", 55, AccountsPayable, 200, rows::kInvoicePaymentDetail,
     builder_decls::kInvoicePaymentDetail, bind_catalogues::kInvoicePaymentDetailRoutines, Builder, &kInvoicePaymentDetailHooks,
     &drill_downs::OVVIEWAPINV, {kNone, kInTree}, Plain},
    {"Vendor Lists", 56, AccountsPayable, 200, rows::kVendorLists,
     builder_decls::kVendorLists, bind_catalogues::kVendorListsRoutines, Builder, &kVendorListsHooks,
     &drill_downs::UPDATEAPVENDOR, {167, kInTree | kCopied}, Plain},
    {"Contact Listing", 67, ContactManager, 200, rows::kContactListing,
     builder_decls::kContactListing, bind_catalogues::kContactListingRoutines, Declared, nullptr,
     &drill_downs::UPDATECMMASTER, {kNone, kInTree}, Plain},
    {"Activity Listing", 68, ContactManager, 200, rows::kActivityListing,
     builder_decls::kActivityListing, bind_catalogues::kActivityListingRoutines, Declared, nullptr,
     &drill_downs::UPDATECMACT, {kNone, kInTree}, Plain},
    {"Quote Listing", 63, SalesOrders, 200, rows::kQuoteListing,
     builder_decls::kQuoteListing, bind_catalogues::kQuoteListingRoutines, Declared, nullptr,
     &drill_downs::UPDATEQUOTE, {kNone, kInTree}, Plain},
    {"Quote Detail", 64, SalesOrders, 200, rows::kQuoteDetail,
     builder_decls::kQuoteDetail, bind_catalogues::kQuoteDetailRoutines, Builder, &kHeaderLinesHooks,
     &drill_downs::UPDATEQUOTE, {kNone, kInTree}, Plain},
    {"Sales Order Listing", 65, SalesOrders, 200, rows::kSalesOrderListing,
     builder_decls::kSalesOrderListing, bind_catalogues::kSalesOrderListingRoutines, Declared, nullptr,
     &drill_downs::UPDATEORDER, {kNone, kInTree}, Plain},
    {"Sales Order Detail", 66, SalesOrders, 200, rows::kSalesOrderDetail,
     builder_decls::kSalesOrderDetail, bind_catalogues::kSalesOrderDetailRoutines, Builder, &kHeaderLinesHooks,
     &drill_downs::UPDATEORDER, {kNone, kInTree}, Plain},
    {"AR Invoice Listing", 57, AccountsReceivable, 200, rows::kArInvoiceListing,
     builder_decls::kArInvoiceListing, bind_catalogues::kArInvoiceListingRoutines, Builder, &kArInvoiceListingHooks,
     &drill_downs::OVVIEWARINV, {207, kInTree | kCopied}, Plain},
    {"AR Invoice Detail Listing", 62, AccountsReceivable, 200, rows::kArInvoiceDetailListing,
     builder_decls::kArInvoiceDetailListing, bind_catalogues::kArInvoiceDetailListingRoutines, Builder, &kArInvoiceDetailHooks,
     &drill_downs::OVVIEWARINV, {kNone, kInTree}, Plain},
    {"Receipt Listing", 58, AccountsReceivable, 200, rows::kReceiptListing,
     builder_decls::kReceiptListing, bind_catalogues::kReceiptListingRoutines, Builder, &kReceiptListingHooks,
     &drill_downs::OVVIEWARRCPT, {207, kInTree | kCopied}, Plain},
    {"Job Status Reports", 59, AccountsReceivable, 200, rows::kJobStatusReports,
     builder_decls::kJobStatusReports, bind_catalogues::kJobStatusReportsRoutines, Builder, &kJobStatusHooks,
     &drill_downs::OVVIEWARINV, {209, kInTree | kLeftOutWhenGeneric | kCopied}, Plain},
    {"Customer Lists", 60, AccountsReceivable, 200, rows::kCustomerLists,
     builder_decls::kCustomerLists, bind_catalogues::kCustomerListsRoutines, Declared, nullptr,
     &drill_downs::UPDATEARCUST, {210, kInTree | kCopied}, Plain},
    {"Customer Ship-to Addresses", 70, AccountsReceivable, 200, rows::kCustomerShipToAddresses,
     builder_decls::kCustomerShipToAddresses, bind_catalogues::kCustomerShipToAddressesRoutines, Declared, nullptr,
     &drill_downs::UPDATEARSHIPTO, {kNone, kInTree}, Plain},
    {"Employee Listing", 31, Payroll, 50, rows::kEmployeeListing,
     builder_decls::kEmployeeListing, bind_catalogues::kEmployeeListingRoutines, Builder, &kEmployeeListingHooks,
     &drill_downs::OVVIEWEMP, {256, kInTree}, EarningsYear},
    {"Earnings Detail", 32, Payroll, 200, rows::kEarningsDetail,
     builder_decls::kEarningsDetail, bind_catalogues::kEarningsDetailRoutines, Builder, &kEarningsDetailHooks,
     &drill_downs::OVVIEWPRTRANS, {257, kInTree | kCopied}, Plain},
    {"Deduction Detail", 45, Payroll, 200, rows::kDeductionDetail,
     builder_decls::kDeductionDetail, bind_catalogues::kDeductionDetailRoutines, Builder, &kDeductionDetailHooks,
     &drill_downs::OVVIEWPRTRANS, {kNone, kInTree}, Plain},
    {"Timesheet Proof Listing", 43, Payroll, 20, rows::kTimesheetProofListing,
     builder_decls::kTimesheetProofListing, bind_catalogues::kTimesheetProofListingRoutines, Builder, &kTimesheetProofListingHooks,
     &drill_downs::UPDATEPRTIMHD, {243, kInTree | kCopied}, Plain},
    {"Timesheet Detail", 40, Payroll, 5, rows::kTimesheetDetail,
     builder_decls::kTimesheetDetail, bind_catalogues::kTimesheetDetailRoutines, Builder, &kTimesheetDetailHooks,
     &drill_downs::OVVIEWPRTRANS, {257, kInTree | kCopied}, Plain},
    {"Federal Earnings", 33, Payroll, 200, rows::kFederalEarnings,
     builder_decls::kFederalEarnings, bind_catalogues::kFederalEarningsRoutines, Builder, &kFederalEarningsHooks,
     &drill_downs::UPDATEPRPRIOR, {255, kInTree | kCopied}, EarningsYear},
    {"State Earnings", 34, Payroll, 100, rows::kStateEarnings,
     builder_decls::kStateEarnings, bind_catalogues::kStateEarningsRoutines, Builder, &kStateEarningsHooks,
     &drill_downs::UPDATEPRPRIORS, {255, kInTree | kCopied}, EarningsYear},
    {"Local Earnings", 35, Payroll, 100, rows::kLocalEarnings,
     builder_decls::kLocalEarnings, bind_catalogues::kLocalEarningsRoutines, Builder, &kLocalEarningsHooks,
     &drill_downs::UPDATEPRPRIORL, {255, kInTree | kCopied}, EarningsYear},
    {"Standard Deductions", 44, Payroll, 20, rows::kStandardDeductions,
     builder_decls::kStandardDeductions, bind_catalogues::kStandardDeductionsRoutines, Builder, &kStandardDeductionsHooks,
     &drill_downs::UPDATEPRPRIORD, {261, kInTree | kCopied}, EarningsYear},
    {"Union Transactions", 38, Payroll, 10, rows::kUnionTransactions,
     builder_decls::kUnionTransactions, bind_catalogues::kUnionTransactionsRoutines, Builder, &kUnionTransactionsHooks,
     &drill_downs::UPDATEPRUNTRAN, {286, kInTree | kCopied}, Plain},
    {"State Setup", 36, Payroll, 200, rows::kStateSetup,
     builder_decls::kStateSetup, bind_catalogues::kStateSetupRoutines, KeyScan, &kStateSetupHooks,
     &drill_downs::UPDATEPRSTATE, {424, kInTree | kCopied}, Plain},
    {"Deduction Setup", 37, Payroll, 200, rows::kDeductionSetup,
     builder_decls::kDeductionSetup, bind_catalogues::kDeductionSetupRoutines, KeyScan, nullptr,
     &drill_downs::UPDATEPRDED, {424, kInTree | kCopied}, Plain},
    {"Union Fringes", 39, Payroll, 200, rows::kUnionFringes,
     builder_decls::kUnionFringes, bind_catalogues::kUnionFringesRoutines, KeyScan, nullptr,
     &drill_downs::UPDATEPRFRINGE, {286, kInTree | kCopied}, Plain},
    {"Union Listing", 41, Payroll, 100, rows::kUnionListing,
     builder_decls::kUnionListing, bind_catalogues::kUnionListingRoutines, KeyScan, nullptr,
     &drill_downs::UPDATEPRUNHD, {286, kInTree | kCopied}, Plain},
    {"Union Tables", 42, Payroll, 50, rows::kUnionTables,
     builder_decls::kUnionTables, bind_catalogues::kUnionTablesRoutines, Builder, &kUnionTablesHooks,
     &drill_downs::UPDATEPRUNTABL, {286, kInTree | kCopied}, Plain},
    {"Job Cost Analysis Report", 1, JobCosting, 20, rows::kJobCostAnalysisReport,
     builder_decls::kJobCostAnalysis, bind_catalogues::kJobCostAnalysisRoutines, Builder, &kCostLineHooks,
     &drill_downs::OVVIEWJCCOST, {302, kInTree | kLeftOutWhenGeneric | kCopied}, Plain},
    {"Job Summary Report", 2, JobCosting, 200, rows::kJobSummaryReport,
     builder_decls::kJobSummary, bind_catalogues::kJobSummaryRoutines, Builder, &kJobSummaryHooks,
     &drill_downs::OVVIEWJCHEADER, {303, kInTree | kLeftOutWhenGeneric | kCopied}, Plain},
    {"Job Cost Detail Listing", 3, JobCosting, 20, rows::kJobCostDetailListing,
     builder_decls::kJobCostDetailListing, bind_catalogues::kJobCostDetailListingRoutines, Builder, &kJobCostDetailHooks,
     &drill_downs::OVVIEWTRANSACTION, {304, kInTree | kLeftOutWhenGeneric | kCopied}, JobCostDetailLimits},
    {"Job Listing", 4, JobCosting, 200, rows::kJobListing,
     builder_decls::kJobListing, bind_catalogues::kJobListingRoutines, Builder, &kJobManagersHooks,
     &drill_downs::OVVIEWJCHEADER, {333, kInTree | kLeftOutWhenGeneric | kCopied}, Plain},
    {"Cost Code Listing", 5, JobCosting, 200, rows::kCostCodeListing,
     builder_decls::kCostCodeListing, bind_catalogues::kCostCodeListingRoutines, Declared, nullptr,
     &drill_downs::UPDATEJCCODE, {330, kInTree | kLeftOutWhenGeneric | kCopied}, Plain},
    {"Change Order Listing", 6, JobCosting, 20, rows::kChangeOrderListing,
     builder_decls::kChangeOrderListing, bind_catalogues::kChangeOrderListingRoutines, Declared, &kChangeOrderHooks,
     &drill_downs::OVVIEWCHANGEORDERS, {308, kInTree | kLeftOutWhenGeneric}, Plain},
    {"Change Order Detail", 7, JobCosting, 20, rows::kChangeOrderDetail,
     builder_decls::kChangeOrderDetail, bind_catalogues::kChangeOrderDetailRoutines, Declared, &kChangeOrderHooks,
     &drill_downs::OVVIEWCHANGEORDERS, {308, kInTree | kLeftOutWhenGeneric}, Plain},
    {"Job Billing Phases", 8, JobCosting, 20, rows::kJobBillingPhases,
     builder_decls::kJobBillingPhases, bind_catalogues::kJobBillingPhasesRoutines, Builder, &kJobManagersHooks,
     nullptr, {kNone, kInTree | kLeftOutWhenGeneric}, Plain},
    {"Equipment Analysis Reports", 21, EquipmentCosting, 5, rows::kEquipmentAnalysisReports,
     builder_decls::kEquipmentAnalysisReports, bind_catalogues::kEquipmentAnalysisReportsRoutines, Builder, &kEquipmentAnalysisHooks,
     &drill_downs::OVVIEWEQCOST, {343, kInTree | kCopied}, Plain},
    {"Equipment Detail Reports", 22, EquipmentCosting, 5, rows::kEquipmentDetailReports,
     builder_decls::kEquipmentDetailReports, bind_catalogues::kEquipmentDetailReportsRoutines, Builder, &kEquipmentDetailHooks,
     &drill_downs::OVVIEWTRANSACTION, {344, kInTree | kCopied}, Plain},
    {"Equipment Listing", 23, EquipmentCosting, 200, rows::kEquipmentListing,
     builder_decls::kEquipmentListing, bind_catalogues::kEquipmentListingRoutines, Builder, &kEquipmentListingHooks,
     &drill_downs::OVVIEWEQHEADER, {345, kInTree | kCopied}, Plain},
    {"Cost Category Listing", 24, EquipmentCosting, 200, rows::kCostCategoryListing,
     builder_decls::kCostCategoryListing, bind_catalogues::kCostCategoryListingRoutines, KeyScan, nullptr,
     &drill_downs::UPDATEEQCODE, {346, kInTree | kCopied}, Plain},
    {"Usage Log History", 25, EquipmentCosting, 20, rows::kUsageLogHistory,
     builder_decls::kUsageLogHistory, bind_catalogues::kUsageLogHistoryRoutines, Declared, nullptr,
     nullptr, {347, kInTree | kCopied}, Plain},
    {"Purchase Order Listing", 51, PurchaseOrders, 200, rows::kPurchaseOrderListing,
     builder_decls::kPurchaseOrderListing, bind_catalogues::kPurchaseOrderListingRoutines, Builder, &kPurchaseOrderListingHooks,
     &drill_downs::OVVIEWPO, {376, kInTree | kCopied}, Plain},
    {"Purchase Order Detail", 50, PurchaseOrders, 200, rows::kPurchaseOrderDetail,
     builder_decls::kPurchaseOrderDetail, bind_catalogues::kPurchaseOrderDetailRoutines, Builder, &kPurchaseOrderDetailHooks,
     &drill_downs::OVVIEWPO, {kNone, kInTree}, Plain},
    {"Item Listing", 52, Inventory, 200, rows::kItemListing,
     builder_decls::kItemListing, bind_catalogues::kItemListingRoutines, Builder, &kItemListingHooks,
     &drill_downs::UPDATEINMASTER, {403, kInTree | kCopied}, Plain},
    {"Notes", 61, Miscellaneous, 200, rows::kNotes,
     builder_decls::kNotes, bind_catalogues::kNotesRoutines, Declared, nullptr,
     &drill_downs::UPDATENOTES, {kNone, kInTree}, Plain},
    {"Post Log", 69, Utilities, 200, rows::kPostLog,
     builder_decls::kPostLog, bind_catalogues::kPostLogRoutines, Declared, nullptr,
     &drill_downs::VIEWPOSTLOG, {kNone, kInTree}, Plain},
};
// clang-format on

// The lookups rely on unique names and unique codes; a line copied without its edit fails here.
constexpr bool namesAndCodesUnique() {
  // Compares every row with every row, itself included. With 56 rows that is 56 x 56 = 3136 pairs,
  // all worked out while compiling, so the check costs nothing at run time.
  for (const ReportTypeDescriptor& a : kReportTypes) {
    // Both counters start afresh for each row `a` and count the rows that share its name or its
    // code.
    int sameName = 0, sameCode = 0;
    for (const ReportTypeDescriptor& b : kReportTypes) {
      // The comparison adds 1 when true. Row `a` meets itself once, so a unique name ends at
      // exactly 1. The comparison is exact, as in reportTypeByName: two names that differ in case
      // or in an inner blank count as different here and are also found separately there.
      sameName += a.name == b.name;
      // Code 0 means no view code and is left out of the count, so several types could go without
      // a code. "Subsidiary Schedule" therefore ends at 0, while a type with a code of its own
      // ends at 1.
      sameCode += a.viewCode != 0 && a.viewCode == b.viewCode;
    }
    // The two limits differ because of code 0: a name must be counted exactly once, a code at most
    // once. If a second row took code 11, the count for "Transaction Report" would reach 2 and the
    // result would be false.
    if (sameName != 1 || sameCode > 1) return false;
  }
  // Reached when no row shares its name or its nonzero code with another, so a lookup that stops
  // at its first match has found the sole one.
  return true;
}
// Stops the build on a duplicate. Without it the table would still compile, and the later of two
// equal rows could not be reached through the lookups, as they return the first match.
static_assert(namesAndCodesUnique());

// The tree lists the groups in ModuleGroup order, each once: a type of a group follows the types of the
// groups before it.
constexpr bool groupedInTreeOrder() {
  // Starts at 1 because each row is compared with the one before it. Comparing neighbours is
  // enough: if the group's value never falls from one row to the next, a group cannot come back
  // once a later one has begun. The comparison uses the enumerators' values, so the order in which
  // ModuleGroup is declared is the order being checked.
  for (std::size_t i = 1; i < std::size(kReportTypes); ++i)
    if (kReportTypes[i].group < kReportTypes[i - 1].group) return false;
  // Equal neighbours pass, so the order inside a group is free and is not checked. View codes play
  // no part in it: "Trial Balance" with 16 stands before "Cash Disbursements" with 15.
  return true;
}
// A row added to the wrong block stops the build here, for example a Payroll type placed after the
// first Job Costing type. Reordering the enumerators of ModuleGroup means moving the blocks of
// this table as well, and the captions below with them.
static_assert(groupedInTreeOrder());
// Catches a row lost or added by accident, which the two checks above would let through. A
// deliberate new type needs this number raised, and the count in the header's comment on
// reportTypeDescriptors with it. Of the 56 rows, 55 have a view code and one has none.
static_assert(std::size(kReportTypes) == 56);

// Indexed by the enumerator's value, so the captions must stand in the order of ModuleGroup:
// Payroll has the value 5 and finds the sixth caption. The views refer to string literals, which
// last for the whole run.
constexpr std::string_view kGroupCaptions[] = {
    "General Ledger", "Accounts Payable", "Contact Manager",   "Sales Orders",    "Accounts Receivable",
    "Payroll",        "Job Costing",      "Equipment Costing", "Purchase Orders", "Inventory",
    "Miscellaneous",  "Utilities",
};
// Utilities is the last enumerator, with the value 11, so 11 + 1 = 12 captions are needed. A group
// inserted before Utilities without its caption fails here. A group added after Utilities would
// not be noticed until this line names the new last one, and two captions in swapped places pass
// as well.
static_assert(std::size(kGroupCaptions) == static_cast<std::size_t>(Utilities) + 1);

}  // namespace

// The scoped enum needs the cast to serve as an index. There is no range check, so the argument
// must be one of the declared enumerators; a number cast to ModuleGroup from elsewhere has to be
// checked by the caller. The returned view can be kept, as it does not depend on the argument.
std::string_view moduleGroupCaption(ModuleGroup group) { return kGroupCaptions[static_cast<std::size_t>(group)]; }

// Hands out a view of the constant table itself, not a copy, so it stays valid for the whole run.
// The two lookups below return pointers into the same table. Two descriptors can therefore be
// compared by address, and a pointer's distance from the start of the span is the type's place in
// the tree order.
std::span<const ReportTypeDescriptor> reportTypeDescriptors() { return kReportTypes; }

// Callers must test for nullptr, since a name that is not in the table is an ordinary outcome. The
// descriptor belongs to the table and must not be freed.
const ReportTypeDescriptor* reportTypeByName(std::string_view name) {
  // Cuts the trailing blanks of the request, so a name padded to a fixed field length still
  // matches: "Notes" followed by blanks finds "Notes". The table's names are not cut, so they must
  // be written without trailing blanks, or no request could equal them.
  name = rt::clipView(name);
  // A plain scan in tree order. The first match can be returned at once because the names are
  // proven unique at compile time.
  for (const ReportTypeDescriptor& d : kReportTypes) {
    // An exact comparison: "notes" does not find "Notes".
    if (d.name == name) return &d;
  }
  // An empty or wholly blank request also ends here, as no row has an empty name.
  return nullptr;
}

// Takes an int although the table keeps the code in one byte, so a number too large for a byte is
// compared as it is and not cut down: 267 does not turn into 267 - 256 = 11 and find "Transaction
// Report". Negative numbers find nothing either.
const ReportTypeDescriptor* reportTypeByViewCode(int viewCode) {
  // Needed because "Subsidiary Schedule" carries 0 for having no code. Without this line the scan
  // would return it for every request with code 0.
  if (viewCode == 0) return nullptr;
  for (const ReportTypeDescriptor& d : kReportTypes) {
    // The byte is widened to int for the comparison, so both sides keep their full value.
    if (d.viewCode == viewCode) return &d;
  }
  // Reached for numbers outside 1-70 and for the gaps inside that range, such as 9, 17 or 46, so a
  // code within the range is no guarantee of a descriptor.
  return nullptr;
}

}  // namespace kesm2
