// The report-type table: one descriptor per report type, in the order the builder dispatch compares the
// names, with the view code each builder sets and the records it reads per timer event.
#include "kesm2/colvane/catalogue/report_type.h"

#include "kesm2/colvane/builders/equipment_builders.h"
#include "kesm2/colvane/builders/job_detail_builders.h"
#include "kesm2/colvane/builders/job_listing_builders.h"
#include "kesm2/colvane/builders/job_summary_builders.h"
#include "kesm2/colvane/builders/ledger_builders.h"
#include "kesm2/colvane/catalogue/bind_equipment.h"
#include "kesm2/colvane/catalogue/bind_job_costs.h"
#include "kesm2/colvane/catalogue/bind_job_detail.h"
#include "kesm2/colvane/catalogue/bind_job_listing.h"
#include "kesm2/colvane/catalogue/bind_ledger.h"
#include "kesm2/colvane/catalogue/builder_equipment.h"
#include "kesm2/colvane/catalogue/builder_job_detail.h"
#include "kesm2/colvane/catalogue/builder_job_listing.h"
#include "kesm2/colvane/catalogue/builder_job_summary.h"
#include "kesm2/colvane/catalogue/builder_ledger.h"
#include "kesm2/colvane/catalogue/catalogue_jobcost.h"
#include "kesm2/colvane/catalogue/catalogue_payables.h"
#include "kesm2/colvane/catalogue/catalogue_payroll.h"
#include "kesm2/colvane/catalogue/catalogue_receivables.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {
namespace {

using enum ModuleGroup;
using enum RowSourceKind;
namespace rows = catalogue_rows;

// A line gains its column sources and its bindable names as its builder is written: two more fields, each
// a constexpr table of its own file (the sources: primary file, key, joins, column map; the bindings: the
// routines in run order).
// clang-format off
constexpr ReportTypeDescriptor kReportTypes[] = {
    // name                         code  group               records  catalogue
    {"Job Cost Analysis Report",       1, JobCosting,          20, rows::kJobCostAnalysisReport,
     builder_decls::kJobCostAnalysis, bind_catalogues::kJobCostAnalysisRoutines, Builder, &kCostLineHooks},
    {"Job Summary Report",             2, JobCosting,         200, rows::kJobSummaryReport,
     builder_decls::kJobSummary, bind_catalogues::kJobSummaryRoutines, Builder, &kJobSummaryHooks},
    {"Job Cost Detail Listing",        3, JobCosting,          20, rows::kJobCostDetailListing,
     builder_decls::kJobCostDetailListing, bind_catalogues::kJobCostDetailListingRoutines, Builder, &kJobCostDetailHooks},
    {"Job Listing",                    4, JobCosting,         200, rows::kJobListing,
     builder_decls::kJobListing, bind_catalogues::kJobListingRoutines, Builder, &kJobManagersHooks},
    {"Cost Code Listing",              5, JobCosting,         200, rows::kCostCodeListing,
     builder_decls::kCostCodeListing, bind_catalogues::kCostCodeListingRoutines, Declared},
    {"Change Order Listing",           6, JobCosting,          20, rows::kChangeOrderListing,
     builder_decls::kChangeOrderListing, bind_catalogues::kChangeOrderListingRoutines, Declared, &kChangeOrderHooks},
    {"Change Order Detail",            7, JobCosting,          20, rows::kChangeOrderDetail,
     builder_decls::kChangeOrderDetail, bind_catalogues::kChangeOrderDetailRoutines, Declared, &kChangeOrderHooks},
    {"Job Billing Phases",             8, JobCosting,          20, rows::kJobBillingPhases,
     builder_decls::kJobBillingPhases, bind_catalogues::kJobBillingPhasesRoutines, Builder, &kJobManagersHooks},
    {"Transaction Report",            11, GeneralLedger,      200, rows::kTransactionReport,
     builder_decls::kTransactionReport, bind_catalogues::kTransactionReportRoutines, Builder, &kLedgerLineHooks},
    {"Detail by Account",             12, GeneralLedger,      200, rows::kDetailByAccount,
     builder_decls::kDetailByAccount, bind_catalogues::kDetailByAccountRoutines, Builder, &kLedgerLineHooks},
    {"Check Registers",               13, GeneralLedger,      200, rows::kCheckRegisters,
     builder_decls::kCheckRegisters, bind_catalogues::kCheckRegistersRoutines, Builder, &kCheckRegisterHooks},
    {"Chart of Accounts Listing",     14, GeneralLedger,      200, rows::kChartOfAccountsListing,
     builder_decls::kChartOfAccountsListing, bind_catalogues::kChartOfAccountsListingRoutines, Declared},
    {"Cash Disbursements",            15, GeneralLedger,      200, rows::kCashDisbursements,
     builder_decls::kCashDisbursements, {}, Builder, &kCashDisbursementsHooks},
    {"Trial Balance",                 16, GeneralLedger,       10, rows::kTrialBalance,
     builder_decls::kTrialBalance, bind_catalogues::kTrialBalanceRoutines, Builder, &kTrialBalanceHooks},
    {"Subsidiary Schedule",            0, GeneralLedger,        0, {}, {}, {}, Nothing},
    {"Equipment Analysis Reports",    21, EquipmentCosting,     5, rows::kEquipmentAnalysisReports,
     builder_decls::kEquipmentAnalysisReports, bind_catalogues::kEquipmentAnalysisReportsRoutines, Builder, &kEquipmentAnalysisHooks},
    {"Equipment Detail Reports",      22, EquipmentCosting,     5, rows::kEquipmentDetailReports,
     builder_decls::kEquipmentDetailReports, bind_catalogues::kEquipmentDetailReportsRoutines, Builder, &kEquipmentDetailHooks},
    {"Equipment Listing",             23, EquipmentCosting,   200, rows::kEquipmentListing,
     builder_decls::kEquipmentListing, bind_catalogues::kEquipmentListingRoutines, Builder, &kEquipmentListingHooks},
    {"Cost Category Listing",         24, EquipmentCosting,   200, rows::kCostCategoryListing,
     builder_decls::kCostCategoryListing, bind_catalogues::kCostCategoryListingRoutines, KeyScan},
    {"Usage Log History",             25, EquipmentCosting,    20, rows::kUsageLogHistory,
     builder_decls::kUsageLogHistory, bind_catalogues::kUsageLogHistoryRoutines, Declared},
    {"Employee Listing",              31, Payroll,             50, rows::kEmployeeListing},
    {"Earnings Detail",               32, Payroll,            200, rows::kEarningsDetail},
    {"Deduction Detail",              45, Payroll,            200, rows::kDeductionDetail},
    {"Federal Earnings",              33, Payroll,            200, rows::kFederalEarnings},
    {"State Earnings",                34, Payroll,            100, rows::kStateEarnings},
    {"Local Earnings",                35, Payroll,            100, rows::kLocalEarnings},
    {"State Setup",                   36, Payroll,            200, rows::kStateSetup},
    {"Deduction Setup",               37, Payroll,            200, rows::kDeductionSetup},
    {"Union Transactions",            38, Payroll,             10, rows::kUnionTransactions},
    {"Union Fringes",                 39, Payroll,            200, rows::kUnionFringes},
    {"Timesheet Detail",              40, Payroll,              5, rows::kTimesheetDetail},
    {"Union Listing",                 41, Payroll,            100, rows::kUnionListing},
    {"Union Tables",                  42, Payroll,             50, rows::kUnionTables},
    {"Timesheet Proof Listing",       43, Payroll,             20, rows::kTimesheetProofListing},
    {"Standard Deductions",           44, Payroll,             20, rows::kStandardDeductions},
    {"Purchase Order Listing",        51, PurchaseOrders,     200, rows::kPurchaseOrderListing},
    {"Purchase Order Detail",         50, PurchaseOrders,     200, rows::kPurchaseOrderDetail},
    {"Item Listing",                  52, Inventory,          200, rows::kItemListing},
    {"Posted Invoice Analysis",       53, AccountsPayable,    200, rows::kPostedInvoiceAnalysis},
    {"Posted Invoice Detail",         54, AccountsPayable,    200, rows::kPostedInvoiceDetail},
    {"Invoice Payment Detail",        55, AccountsPayable,    200, rows::kInvoicePaymentDetail},
    {"Vendor Lists",                  56, AccountsPayable,    200, rows::kVendorLists},
    {"AR Invoice Listing",            57, AccountsReceivable, 200, rows::kArInvoiceListing},
    {"AR Invoice Detail Listing",     62, AccountsReceivable, 200, rows::kArInvoiceDetailListing},
    {"Receipt Listing",               58, AccountsReceivable, 200, rows::kReceiptListing},
    {"Job Status Reports",            59, AccountsReceivable, 200, rows::kJobStatusReports},
    {"Customer Lists",                60, AccountsReceivable, 200, rows::kCustomerLists},
    {"Customer Ship-to Addresses",    70, AccountsReceivable, 200, rows::kCustomerShipToAddresses},
    {"Notes",                         61, Miscellaneous,      200, rows::kNotes},
    {"Post Log",                      69, Utilities,          200, rows::kPostLog},
    {"Quote Listing",                 63, SalesOrders,        200, rows::kQuoteListing},
    {"Quote Detail",                  64, SalesOrders,        200, rows::kQuoteDetail},
    {"Sales Order Listing",           65, SalesOrders,        200, rows::kSalesOrderListing},
    {"Sales Order Detail",            66, SalesOrders,        200, rows::kSalesOrderDetail},
    {"Contact Listing",               67, ContactManager,     200, rows::kContactListing},
    {"Activity Listing",              68, ContactManager,     200, rows::kActivityListing},
};
// clang-format on

// The lookups rely on unique names and unique codes; a line copied without its edit fails here.
constexpr bool namesAndCodesUnique() {
  for (const ReportTypeDescriptor& a : kReportTypes) {
    int sameName = 0, sameCode = 0;
    for (const ReportTypeDescriptor& b : kReportTypes) {
      sameName += a.name == b.name;
      sameCode += a.viewCode != 0 && a.viewCode == b.viewCode;
    }
    if (sameName != 1 || sameCode > 1) return false;
  }
  return true;
}
static_assert(namesAndCodesUnique());
static_assert(std::size(kReportTypes) == 56);

constexpr std::string_view kGroupCaptions[] = {
    "General Ledger", "Accounts Payable", "Contact Manager",   "Sales Orders",    "Accounts Receivable",
    "Payroll",        "Job Costing",      "Equipment Costing", "Purchase Orders", "Inventory",
    "Miscellaneous",  "Utilities",
};
static_assert(std::size(kGroupCaptions) == static_cast<std::size_t>(Utilities) + 1);

}  // namespace

std::string_view moduleGroupCaption(ModuleGroup group) { return kGroupCaptions[static_cast<std::size_t>(group)]; }

std::span<const ReportTypeDescriptor> reportTypeDescriptors() { return kReportTypes; }

const ReportTypeDescriptor* reportTypeByName(std::string_view name) {
  name = rt::clipView(name);
  for (const ReportTypeDescriptor& d : kReportTypes) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

const ReportTypeDescriptor* reportTypeByViewCode(int viewCode) {
  if (viewCode == 0) return nullptr;
  for (const ReportTypeDescriptor& d : kReportTypes) {
    if (d.viewCode == viewCode) return &d;
  }
  return nullptr;
}

}  // namespace kesm2
