// Builder declaration of Job Cost Detail Listing: the job lines of the ledger with their job, customer,
// vendor and employee joined, the key fields a filter may choose, and which catalogue label is filled
// from which field, per-row variable or signed amount.
#pragma once
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/builder_job_listing.h"
#include "kesm2/colvane/catalogue/builder_ledger.h"

namespace kesm2::builder_decls {

// clang-format off
// The cost line's code, description and change order, and its subcontractor, are per-row variables: a
// line without a cost line shows them blank. Amounts and quantities carry the line's sign. The invoices
// are the line's joined ones; its paid check and its payables line's description are looked up per line.
inline constexpr ColumnMapEntry kJobCostDetailOwnColumns[] = {
    {literalLabel("Job Number"), ColumnSourceKind::Field, "JCH:JobID"},
    {literalLabel("Job Name"), ColumnSourceKind::Field, "JCH:JobName"},
    {literalLabel("Job Category"), ColumnSourceKind::RowVariable, "MOD:Category"},
    {literalLabel("Billing Type"), ColumnSourceKind::RowVariable, "MOD:BillingType"},
    {literalLabel("Cost Code"), ColumnSourceKind::RowVariable, "Str14"},
    {literalLabel("Cost Type"), ColumnSourceKind::Field, "JCC:CostType"},
    {literalLabel("Group Code"), ColumnSourceKind::Field, "JCC:GroupCode"},
    {literalLabel("Cost Code Description"), ColumnSourceKind::RowVariable, "Str30"},
    {literalLabel("Change Order"), ColumnSourceKind::RowVariable, "Str10"},
    {literalLabel("Subcontractor Name"), ColumnSourceKind::RowVariable, "SubcontractorName"},
    {literalLabel("Subcontractor Phone"), ColumnSourceKind::RowVariable, "SubcontractorPhone"},
    {literalLabel("Subcontractor Email"), ColumnSourceKind::RowVariable, "SubcontractorEmail"},
    {literalLabel("Fiscal Period Label"), ColumnSourceKind::Field, "GLT:FiscalPeriodLabel"},
    {literalLabel("Journal ID"), ColumnSourceKind::Field, "GLT:JournalID"},
    {literalLabel("Description"), ColumnSourceKind::Field, "GLT:Description"},
    {literalLabel("Unit Name"), ColumnSourceKind::Field, "GLT:SubsidiaryUnit"},
    {literalLabel("Debit/Credit"), ColumnSourceKind::Field, "GLT:CreditDebit"},
    {literalLabel("Department"), ColumnSourceKind::Field, "JCH:DepartmentID"},
    {literalLabel("Customer Name"), ColumnSourceKind::Field, "ARC:CustomerName"},
    {literalLabel("Employee Name"), ColumnSourceKind::Field, "PRE:FullName"},
    {literalLabel("Vendor Name"), ColumnSourceKind::Field, "APV:VendorName"},
    {literalLabel("Vendor Phone"), ColumnSourceKind::Field, "APV:Phone"},
    {literalLabel("Detailed Description"), ColumnSourceKind::RowVariable, "GLDescDetail"},
    {literalLabel("AR Invoice Number"), ColumnSourceKind::Field, "ARI:InvoiceNo"},
    {literalLabel("AR Invoice Pay Flag"), ColumnSourceKind::Field, "ARI:PayStatusFlag"},
    {literalLabel("AP Invoice Number"), ColumnSourceKind::Field, "API:InvoiceNo"},
    {literalLabel("PO Number"), ColumnSourceKind::Field, "API:PurchaseOrderID"},
    {literalLabel("Extended Description"), ColumnSourceKind::RowVariable, "ExtendedDescription"},
    {literalLabel("Paid Check Number"), ColumnSourceKind::RowVariable, "PaidCheckNumber"},
    {literalLabel("Cost Code is Inactive"), ColumnSourceKind::Field, "JCC:Inactive"},
    {literalLabel("Job is Active"), ColumnSourceKind::Field, "JCH:Active"},
    {literalLabel("Job is Closed"), ColumnSourceKind::Field, "JCH:Closed"},
    {literalLabel("Include on Bonding Report"), ColumnSourceKind::Field, "JCH:PrintBonding"},
    {literalLabel("Original Budget"), ColumnSourceKind::Field, "JCC:OriginalBudget", ColumnValueKind::Number},
    {literalLabel("Current Budget"), ColumnSourceKind::Field, "JCC:CurrentBudget", ColumnValueKind::Number},
    {literalLabel("Current Quantity Budget"), ColumnSourceKind::Field, "JCC:CurrentUnitBudget", ColumnValueKind::Number},
    {literalLabel("Subcontractor ID"), ColumnSourceKind::Field, "JCC:VendorNo", ColumnValueKind::Number},
    {literalLabel("Fiscal Period"), ColumnSourceKind::Field, "GLT:FiscalPeriod", ColumnValueKind::Number},
    {literalLabel("Journal Number"), ColumnSourceKind::Field, "GLT:JournalNo", ColumnValueKind::Number},
    {literalLabel("Line Number"), ColumnSourceKind::Field, "GLT:LineNo", ColumnValueKind::Number},
    {literalLabel("Quantity"), ColumnSourceKind::Computed, "CDsign*GLT:SubsidiaryQuantity", ColumnValueKind::Number},
    {literalLabel("Amount"), ColumnSourceKind::Computed, "CDsign*GLT:Amount", ColumnValueKind::Number},
    {literalLabel("Customer ID"), ColumnSourceKind::Field, "GLT:CustomerID", ColumnValueKind::Number},
    {literalLabel("Employee ID"), ColumnSourceKind::Field, "GLT:EmployeeID", ColumnValueKind::Number},
    {literalLabel("Vendor ID"), ColumnSourceKind::Field, "GLT:VendorID", ColumnValueKind::Number},
    {literalLabel("Billed"), ColumnSourceKind::Field, "GLT:Billed", ColumnValueKind::Number},
    {literalLabel("Billing Unit Price"), ColumnSourceKind::Field, "JCC:BillingUnitPrice", ColumnValueKind::Number},
    {literalLabel("Transaction Date"), ColumnSourceKind::Field, "GLT:TransDate", ColumnValueKind::Number},
    {literalLabel("Posting Date"), ColumnSourceKind::Field, "GLT:PostingDate", ColumnValueKind::Number},
    {literalLabel("Start Date"), ColumnSourceKind::Field, "JCH:BeginConstDate", ColumnValueKind::Number},
    {literalLabel("Contract Date"), ColumnSourceKind::Field, "JCH:ContractDate", ColumnValueKind::Number},
    {literalLabel("Completion Date"), ColumnSourceKind::Field, "JCH:CompletionDate", ColumnValueKind::Number},
    {literalLabel("Job Closing Date"), ColumnSourceKind::Field, "JCH:DateClosed", ColumnValueKind::Number},
    {literalLabel("Last Date Worked"), ColumnSourceKind::Field, "JCH:LastDateWorked", ColumnValueKind::Number},
    {literalLabel("AR Invoice Date"), ColumnSourceKind::Field, "ARI:InvoiceDate", ColumnValueKind::Number},
};
// clang-format on
inline constexpr auto kJobCostDetailColumns = joinTables(kJobCostDetailOwnColumns, kJobUserDefinedColumns);

inline constexpr JoinDecl kJobCostDetailJoins[] = {
    {"JCH:KeyJobID", 0},         {"ARC:KeyCustomerID", 0},         {"APV:KeyVendorID", 0},
    {"PRE:KeyEmployeeID", 0},    {"ARI:KeyInvoiceID", 0, "ARINVOICEID"}, {"API:KeyInvoiceID", 0, "APINVOICEID"},
    {"PRTR:KeyTransID", 0, "PRTransIID"}};
// A filter on the job's number reads the ledger in job order; the other keys are the line's own.
inline constexpr KeyChoice kJobCostDetailKeys[] = {
    {"JCH:JOBID", "GLT:KeyJobID", "GLT:JOBID"},
    {"GLT:FISCALPERIOD", "GLT:KeyFiscalPeriod", {}},
    {"GLT:TRANSDATE", "GLT:KeyTransDate", {}},
    {"GLT:JOURNALNO", "GLT:KeyJournalNo", {}},
    {"GLT:ACCOUNTNUMBER", "GLT:KeyAccountNumber", {}},
};
// What the job-cost detail's logic reads: the paid check, the extended description, the cost code and
// change order, debit or credit, the vendor, the job's names, and the detailed description's sources.
inline constexpr std::string_view kJobCostDetailOwnReads[] = {
    "GLT:PRTransIID", "GLT:APDetailID", "GLT:CostCode", "GLT:SubsidiaryCode", "GLT:ChangeOrderID",
    "GLT:CreditDebit", "GLT:Amount", "API:CheckNo", "PRTR:CheckNo", "APD:RecordID", "APD:Description",
    "JCC:RecordID", "JCC:Description", "JCC:EntryMask", "JCC:VendorNo", "APV:VendorID",
    "APV:Email", "APV:Phone", "JCH:Category", "JCH:BillingType", "JCH:Retained", "JCH:RetainageBilled", "JCH:JobID",
    "JCM:JobID", "JCM:Role", "JCM:EmployeeID", "PRE:EmployeeID", "PRE:FullName"};
inline constexpr auto kJobCostDetailReads = joinTables(kJobCostDetailOwnReads, kGLSourceDescriptionReads);
inline constexpr BuilderDecl kJobCostDetailListing{
    .primaryFile = "GLTRANS",
    .recordSource = "GLTRANSView",
    .key = "GLT:KeyJobID",
    .recordId = "GLT:RecordID",
    .joins = kJobCostDetailJoins,
    .keyChoices = kJobCostDetailKeys,
    .columns = kJobCostDetailColumns,
    .employee = kPayrollLineEmployee,
    .reads = kJobCostDetailReads,
};

}  // namespace kesm2::builder_decls
