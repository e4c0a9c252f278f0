// Builder declarations of Job Summary Report (one row per job, with the sums over its cost lines) and Job
// Cost Analysis Report (one row per cost line, with its job, customer and subcontractor): where the rows
// come from, the key fields a filter may choose and which catalogue label is filled from which field or
// per-row variable.
#pragma once
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/builder_job_listing.h"

namespace kesm2::builder_decls {

// clang-format off
// Job Summary: the job's sums are per-row variables; "Extra Anticipated Costs" is the sum over the job's own
// lines, left in the cost-line buffer. The twelve cost-type totals carry the cost-type captions. The last
// invoice and receipt are read into their buffers.
inline constexpr ColumnMapEntry kJobSummaryOwnColumns[] = {
    {literalLabel("Job Number"), ColumnSourceKind::Field, "JCH:JobID"},
    {literalLabel("Job Name"), ColumnSourceKind::Field, "JCH:JobName"},
    {literalLabel("Job Category"), ColumnSourceKind::RowVariable, "MOD:Category"},
    {literalLabel("Billing Type"), ColumnSourceKind::RowVariable, "MOD:BillingType"},
    {literalLabel("Customer Name"), ColumnSourceKind::Field, "ARC:CustomerName"},
    {literalLabel("Customer Contact"), ColumnSourceKind::Field, "ARC:Contact"},
    {literalLabel("Customer Phone"), ColumnSourceKind::Field, "ARC:Phone"},
    {literalLabel("Customer Address 1"), ColumnSourceKind::Field, "ARC:Address"},
    {literalLabel("Customer Address 2"), ColumnSourceKind::Field, "ARC:Address2"},
    {literalLabel("Customer City"), ColumnSourceKind::Field, "ARC:City"},
    {literalLabel("Customer State"), ColumnSourceKind::Field, "ARC:State"},
    {literalLabel("Customer Zip"), ColumnSourceKind::Field, "ARC:Zip"},
    {literalLabel("Last Invoice Number"), ColumnSourceKind::Field, "ARI:InvoiceNo"},
    {literalLabel("Certification Contract Number"), ColumnSourceKind::Field, "JCH:ContractNo"},
    {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"},
    {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"},
    {literalLabel("Salesman"), ColumnSourceKind::Field, "JCH:Salesman"},
    {literalLabel("Classification"), ColumnSourceKind::Field, "JCH:Classification"},
    {literalLabel("Income Control Account"), ColumnSourceKind::Field, "JCH:IncomeControl"},
    {literalLabel("Department"), ColumnSourceKind::Field, "JCH:DepartmentID"},
    {literalLabel("Default Tax State"), ColumnSourceKind::Field, "JCH:TaxState"},
    {literalLabel("Default Tax Locality"), ColumnSourceKind::Field, "JCH:TaxLocality"},
    {literalLabel("Job is Active"), ColumnSourceKind::Field, "JCH:Active"},
    {literalLabel("Job is Closed"), ColumnSourceKind::Field, "JCH:Closed"},
    {literalLabel("Include on Bonding Report"), ColumnSourceKind::Field, "JCH:PrintBonding"},
    {literalLabel("Customer ID"), ColumnSourceKind::Field, "JCH:CustomerID", ColumnValueKind::Number},
    {literalLabel("Last Invoice Date"), ColumnSourceKind::Field, "ARI:InvoiceDate", ColumnValueKind::Number},
    {literalLabel("Last Invoice Amount"), ColumnSourceKind::Field, "ARI:Amount", ColumnValueKind::Number},
    {literalLabel("Last Receipt Date"), ColumnSourceKind::Field, "ARR:ReceiptDate", ColumnValueKind::Number},
    {literalLabel("Last Receipt Amount"), ColumnSourceKind::Field, "ARR:Amount", ColumnValueKind::Number},
    {literalLabel("Original Contract"), ColumnSourceKind::Field, "JCH:OriginalContract", ColumnValueKind::Number},
    {literalLabel("Current Contract"), ColumnSourceKind::Field, "JCH:CurrentContract", ColumnValueKind::Number},
    {literalLabel("Original Budget"), ColumnSourceKind::RowVariable, "SUMOrigBdgt", ColumnValueKind::Number},
    {literalLabel("Current Budget"), ColumnSourceKind::RowVariable, "SUMCurBdgt", ColumnValueKind::Number},
    {literalLabel("Billed to Date"), ColumnSourceKind::Field, "JCH:Billed", ColumnValueKind::Number},
    {literalLabel("Received to Date"), ColumnSourceKind::Field, "JCH:Received", ColumnValueKind::Number},
    {literalLabel("Retained to Date"), ColumnSourceKind::Field, "JCH:Retained", ColumnValueKind::Number},
    {literalLabel("Open Retainage"), ColumnSourceKind::RowVariable, "MOD:OpenRetainage", ColumnValueKind::Number},
    {literalLabel("Cost to Date"), ColumnSourceKind::RowVariable, "SUMCostToDate", ColumnValueKind::Number},
    {literalLabel("Latest Cost Estimate"), ColumnSourceKind::RowVariable, "DeterminedValue", ColumnValueKind::Number},
    {literalLabel("Percent Complete"), ColumnSourceKind::RowVariable, "CalcPercentComplete", ColumnValueKind::Number},
    {literalLabel("Projected Costs"), ColumnSourceKind::RowVariable, "Projected", ColumnValueKind::Number},
    {literalLabel("Committed Costs"), ColumnSourceKind::RowVariable, "Committed", ColumnValueKind::Number},
    {literalLabel("Additional Cost to Complete"), ColumnSourceKind::RowVariable, "AddlCost", ColumnValueKind::Number},
    {literalLabel("Extra Anticipated Costs"), ColumnSourceKind::Field, "JCC:ExtraCostReported", ColumnValueKind::Number},
    {literalLabel("Prior Years Cost"), ColumnSourceKind::Field, "JCH:PriorYearsCost", ColumnValueKind::Number},
    {literalLabel("Prior Years Profit"), ColumnSourceKind::Field, "JCH:PriorYearsProfit", ColumnValueKind::Number},
    {literalLabel("Prior Years Billings"), ColumnSourceKind::Field, "JCH:PriorYearsBillings", ColumnValueKind::Number},
    {literalLabel("Contract Date"), ColumnSourceKind::Field, "JCH:ContractDate", ColumnValueKind::Number},
    {literalLabel("Start Date"), ColumnSourceKind::Field, "JCH:BeginConstDate", ColumnValueKind::Number},
    {literalLabel("Estimated Completion Date"), ColumnSourceKind::Field, "JCH:EstimatedCompletionDate", ColumnValueKind::Number},
    {literalLabel("Substantial Completion Date"), ColumnSourceKind::Field, "JCH:SubstantialCompletionDate", ColumnValueKind::Number},
    {literalLabel("Completion Date"), ColumnSourceKind::Field, "JCH:CompletionDate", ColumnValueKind::Number},
    {literalLabel("Job Closing Date"), ColumnSourceKind::Field, "JCH:DateClosed", ColumnValueKind::Number},
    {literalLabel("Last Date Worked"), ColumnSourceKind::Field, "JCH:LastDateWorked", ColumnValueKind::Number},
    {literalLabel("Square Footage 1"), ColumnSourceKind::Field, "JCH:SquareFootage1", ColumnValueKind::Number},
    {literalLabel("Square Footage 2"), ColumnSourceKind::Field, "JCH:SquareFootage2", ColumnValueKind::Number},
    {literalLabel("Square Footage 3"), ColumnSourceKind::Field, "JCH:SquareFootage3", ColumnValueKind::Number},
    {literalLabel("Billing Day of Month"), ColumnSourceKind::Field, "JCH:BillingDay", ColumnValueKind::Number},
    {literalLabel("Man Hours"), ColumnSourceKind::RowVariable, "ManHours", ColumnValueKind::Number},
    {literalLabel("Pending Change Orders"), ColumnSourceKind::RowVariable, "MOD:PendingChangeOrders", ColumnValueKind::Number},
    {costTypeLabel(kLabour, "Total ", " Budget"), ColumnSourceKind::RowVariable, "BLab", ColumnValueKind::Number},
    {costTypeLabel(kMaterial, "Total ", " Budget"), ColumnSourceKind::RowVariable, "BMat", ColumnValueKind::Number},
    {costTypeLabel(kSubcontract, "Total ", " Budget"), ColumnSourceKind::RowVariable, "BSub", ColumnValueKind::Number},
    {costTypeLabel(kEquipment, "Total ", " Budget"), ColumnSourceKind::RowVariable, "BEqu", ColumnValueKind::Number},
    {costTypeLabel(kGeneral, "Total ", " Budget"), ColumnSourceKind::RowVariable, "BGen", ColumnValueKind::Number},
    {costTypeLabel(kBurden, "Total ", " Budget"), ColumnSourceKind::RowVariable, "BBur", ColumnValueKind::Number},
    {costTypeLabel(kLabour, "Total ", " Costs"), ColumnSourceKind::RowVariable, "TLab", ColumnValueKind::Number},
    {costTypeLabel(kMaterial, "Total ", " Costs"), ColumnSourceKind::RowVariable, "TMat", ColumnValueKind::Number},
    {costTypeLabel(kSubcontract, "Total ", " Costs"), ColumnSourceKind::RowVariable, "TSub", ColumnValueKind::Number},
    {costTypeLabel(kEquipment, "Total ", " Costs"), ColumnSourceKind::RowVariable, "TEqu", ColumnValueKind::Number},
    {costTypeLabel(kGeneral, "Total ", " Costs"), ColumnSourceKind::RowVariable, "TGen", ColumnValueKind::Number},
    {costTypeLabel(kBurden, "Total ", " Costs"), ColumnSourceKind::RowVariable, "TBur", ColumnValueKind::Number},
};
// Job Cost Analysis: the line's calculated percent is written into its buffer, its projected cost into a
// per-row variable; "Field Report Value" is the field the company's completion method chooses; the
// subcontract retention of the line's job and cost code is summed into per-row variables.
inline constexpr ColumnMapEntry kJobCostAnalysisOwnColumns[] = {
    {literalLabel("Job Number"), ColumnSourceKind::Field, "JCH:JobID"},
    {literalLabel("Job Name"), ColumnSourceKind::Field, "JCH:JobName"},
    {literalLabel("Customer Name"), ColumnSourceKind::Field, "ARC:CustomerName"},
    {literalLabel("Job Category"), ColumnSourceKind::RowVariable, "MOD:Category"},
    {literalLabel("Billing Type"), ColumnSourceKind::RowVariable, "MOD:BillingType"},
    {literalLabel("Cost Code"), ColumnSourceKind::Field, "JCC:EntryMask"},
    {literalLabel("Cost Type"), ColumnSourceKind::Field, "JCC:CostType"},
    {literalLabel("Group Code"), ColumnSourceKind::Field, "JCC:GroupCode"},
    {literalLabel("Cost Code Description"), ColumnSourceKind::Field, "JCC:Description"},
    {literalLabel("Control Account"), ColumnSourceKind::Field, "JCC:ControlAccount"},
    {literalLabel("Unit of Measure"), ColumnSourceKind::Field, "JCC:UnitName"},
    {literalLabel("Subcontractor Name"), ColumnSourceKind::Field, "APV:VendorName"},
    {literalLabel("Subcontractor Phone"), ColumnSourceKind::Field, "APV:Phone"},
    {literalLabel("Subcontractor Email"), ColumnSourceKind::Field, "APV:Email"},
    {literalLabel("Workers Comp Craft Code"), ColumnSourceKind::Field, "JCC:WorkersComp"},
    {literalLabel("Certified P/R Craft Code"), ColumnSourceKind::Field, "JCC:CertifiedCraft"},
    {literalLabel("Gen Liability Craft Code"), ColumnSourceKind::Field, "JCC:Liability"},
    {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"},
    {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"},
    {literalLabel("Salesman"), ColumnSourceKind::Field, "JCH:Salesman"},
    {literalLabel("Department"), ColumnSourceKind::Field, "JCH:DepartmentID"},
    {literalLabel("Cost Code is Inactive"), ColumnSourceKind::Field, "JCC:Inactive"},
    {literalLabel("Job is Active"), ColumnSourceKind::Field, "JCH:Active"},
    {literalLabel("Job is Closed"), ColumnSourceKind::Field, "JCH:Closed"},
    {literalLabel("Include on Bonding Report"), ColumnSourceKind::Field, "JCH:PrintBonding"},
    {literalLabel("Customer ID"), ColumnSourceKind::Field, "JCH:CustomerID", ColumnValueKind::Number},
    {literalLabel("Original Contract"), ColumnSourceKind::Field, "JCH:OriginalContract", ColumnValueKind::Number},
    {literalLabel("Current Contract"), ColumnSourceKind::Field, "JCH:CurrentContract", ColumnValueKind::Number},
    {literalLabel("Original Subcontract"), ColumnSourceKind::Field, "JCC:OriginalContract", ColumnValueKind::Number},
    {literalLabel("Original Budget"), ColumnSourceKind::Field, "JCC:OriginalBudget", ColumnValueKind::Number},
    {literalLabel("Change Orders"), ColumnSourceKind::Field, "JCC:ChangeOrders", ColumnValueKind::Number},
    {literalLabel("Current Budget"), ColumnSourceKind::Field, "JCC:CurrentBudget", ColumnValueKind::Number},
    {literalLabel("Billed to Date"), ColumnSourceKind::Field, "JCH:Billed", ColumnValueKind::Number},
    {literalLabel("Received to Date"), ColumnSourceKind::Field, "JCH:Received", ColumnValueKind::Number},
    {literalLabel("Retained to Date"), ColumnSourceKind::Field, "JCH:Retained", ColumnValueKind::Number},
    {literalLabel("Open Retainage"), ColumnSourceKind::RowVariable, "MOD:OpenRetainage", ColumnValueKind::Number},
    {literalLabel("Original Estimated Quantity"), ColumnSourceKind::Field, "JCC:OriginalUnitBudget", ColumnValueKind::Number},
    {literalLabel("Change Order Quantity"), ColumnSourceKind::Field, "JCC:ChangeOrderUnits", ColumnValueKind::Number},
    {literalLabel("Current Estimated Quantity"), ColumnSourceKind::Field, "JCC:CurrentUnitBudget", ColumnValueKind::Number},
    {literalLabel("Quantity to Date"), ColumnSourceKind::Field, "JCC:UnitsToDate", ColumnValueKind::Number},
    {literalLabel("Percent Complete"), ColumnSourceKind::Field, "JCC:PercentComplete", ColumnValueKind::Number},
    {literalLabel("Projected Costs"), ColumnSourceKind::RowVariable, "LineProjected", ColumnValueKind::Number},
    {literalLabel("Cost to Date"), ColumnSourceKind::Field, "JCC:CostToDate", ColumnValueKind::Number},
    {literalLabel("Change Order Cost to Date"), ColumnSourceKind::Field, "JCC:ChangeOrderCostToDate", ColumnValueKind::Number},
    {literalLabel("Change Order Quantity to Date"), ColumnSourceKind::Field, "JCC:ChangeOrderUnitsToDate", ColumnValueKind::Number},
    {literalLabel("Subcontractor ID"), ColumnSourceKind::Field, "JCC:VendorNo", ColumnValueKind::Number},
    {literalLabel("Committed Cost"), ColumnSourceKind::Field, "JCC:CommittedCosts", ColumnValueKind::Number},
    {literalLabel("Union Fringe Table"), ColumnSourceKind::Field, "JCC:FringeTable", ColumnValueKind::Number},
    {literalLabel("Additional Cost to Complete"), ColumnSourceKind::Field, "JCC:AddlCostToCompleteReported", ColumnValueKind::Number},
    {literalLabel("Extra Anticipated Costs"), ColumnSourceKind::Field, "JCC:ExtraCostReported", ColumnValueKind::Number},
    {literalLabel("Burden Percent"), ColumnSourceKind::Field, "JCC:PercentBurden", ColumnValueKind::Number},
    {literalLabel("Unit Burden"), ColumnSourceKind::Field, "JCC:UnitBurden", ColumnValueKind::Number},
    {literalLabel("Billing Unit Price"), ColumnSourceKind::Field, "JCC:BillingUnitPrice", ColumnValueKind::Number},
    {literalLabel("Start Date"), ColumnSourceKind::Field, "JCH:BeginConstDate", ColumnValueKind::Number},
    {literalLabel("Contract Date"), ColumnSourceKind::Field, "JCH:ContractDate", ColumnValueKind::Number},
    {literalLabel("Completion Date"), ColumnSourceKind::Field, "JCH:CompletionDate", ColumnValueKind::Number},
    {literalLabel("Job Closing Date"), ColumnSourceKind::Field, "JCH:DateClosed", ColumnValueKind::Number},
    {literalLabel("Last Date Worked"), ColumnSourceKind::Field, "JCH:LastDateWorked", ColumnValueKind::Number},
    {literalLabel("Field Report Value"), ColumnSourceKind::RowVariable, "FieldReportValue", ColumnValueKind::Number},
    {literalLabel("Sub Retainage to Date"), ColumnSourceKind::RowVariable, "MOD:SubRetainage", ColumnValueKind::Number},
    {literalLabel("Open Sub Retainage"), ColumnSourceKind::RowVariable, "MOD:OpenSubRetainage", ColumnValueKind::Number},
};
// clang-format on
inline constexpr auto kJobSummaryColumns = joinTables(kJobSummaryOwnColumns, kJobUserDefinedColumns);
// Labels shared with the job summary may draw on another source here, so an entry cannot simply be
// copied between the two tables. "Original Budget" is the per-row variable SUMOrigBdgt there but
// the line's own JCC:OriginalBudget here, and "Projected Costs" is Projected there but
// LineProjected here. Columns taken from JCH hold a value of the whole job and repeat on each of
// its lines. A job with a current contract of 50,000 and three cost lines shows 50,000 three
// times, so adding up that column would give 150,000.
inline constexpr auto kJobCostAnalysisColumns = joinTables(kJobCostAnalysisOwnColumns, kJobUserDefinedColumns);

// What the job summaries' logic reads: the cost lines, the subcontract invoices' retention, the change
// orders, the job's latest invoice and receipt, and the job's names.
inline constexpr std::string_view kJobSummaryReads[] = {
    "API:CostCode", "API:JobID", "API:Retention", "API:RetentionBillingsApplied", "API:Type", "APV:VendorID",
    "JCC:AddlCostToCompleteReported", "JCC:CommittedCosts", "JCC:CostToCompleteReported", "JCC:CostToDate",
    "JCC:CostType", "JCC:CurrentBudget", "JCC:EntryMask", "JCC:ExtraCostReported", "JCC:JobID", "JCC:OriginalBudget",
    "JCC:PercentComplete", "JCC:RecordID", "JCC:UnitsToDate", "JCC:VendorNo", "JCCOH:JobID", "JCCOH:RequestedAmt", "ARI:JobID", "ARI:InvoiceDate", "ARI:InvoiceID", "ARR:JobID", "ARR:ReceiptDate", "ARR:ReceiptNumber",
    "JCCOH:Status", "JCH:LatestCostEstimate", "JCH:Category", "JCH:BillingType", "JCH:Retained",
    "JCH:RetainageBilled", "JCH:JobID", "JCM:JobID", "JCM:Role", "JCM:EmployeeID", "PRE:EmployeeID", "PRE:FullName"};
// One row stands for one job, so the row is identified by JCH:JobID and the cost lines enter only
// through the logic that sums them. A RowVariable column names its variable but not the fields
// behind it, which is why the source fields are listed in reads: JCC:CurrentBudget and
// JCC:CostType, for instance, appear there though no entry of the job's own column table names
// them. A new per-row variable that draws on another field needs that field in the list too. The
// initializers must keep the order in which BuilderDecl declares its members, or the declaration
// does not compile.
inline constexpr BuilderDecl kJobSummary{
    .primaryFile = "JCHEADER",
    .recordSource = "JCHEADERView",
    .key = "JCH:KeyJobID",
    .recordId = "JCH:JobID",
    .joins = kJobCustomerJoins,
    .keyChoices = kJobHeaderKeys,
    .columns = kJobSummaryColumns,
    .reads = kJobSummaryReads,
};

// The line's job and the job's customer; the subcontractor is read per line (its key field has another
// name in the cost line). A filter on the job's number reads the lines in job order.
inline constexpr JoinDecl kCostLineJoins[] = {{"JCH:KeyJobID", 0}, {"ARC:KeyCustomerID", 1}};
// Each entry pairs the field a filter names with the key the cost lines are then read by. The keys
// are all JCC keys, because the rows come from JCCOST and a key of a joined file could not order
// them. The third value is filled only where the filter names a field of another file: a filter on
// JCH:JobID chooses JCC:KeyJobID, and JCC:JOBID is the cost line's own field that holds the same
// job number. The other two entries leave it empty because their field already belongs to the cost
// line.
inline constexpr KeyChoice kCostLineKeys[] = {
    {"JCC:JOBID", "JCC:KeyJobID", {}},
    {"JCH:JOBID", "JCC:KeyJobID", "JCC:JOBID"},
    {"JCC:ENTRYMASK", "JCC:KeyEntryMask", {}},
};
// A job with three cost lines gives three rows, so the row is identified by JCC:RecordID and not
// by the job number. The number in each join tells which record it starts from: 0 is the cost
// line, 1 the first join in the list. The customer is therefore reached through the job, and a
// join inserted ahead of the job's would make that 1 point at the wrong record. The
// subcontractor's columns have no join behind them and depend on JCC:VendorNo and APV:VendorID in
// reads. That list is shared with the job summary, so a field removed for one report is lost to
// both.
inline constexpr BuilderDecl kJobCostAnalysis{
    .primaryFile = "JCCOST",
    .recordSource = "JCCOSTJoinedView",
    .key = "JCC:KeyJobCodeType",
    .recordId = "JCC:RecordID",
    .joins = kCostLineJoins,
    .keyChoices = kCostLineKeys,
    .columns = kJobCostAnalysisColumns,
    .reads = kJobSummaryReads,
};

}  // namespace kesm2::builder_decls
