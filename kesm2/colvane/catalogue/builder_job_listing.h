// Builder declarations of the job listing report types (Job Listing, Cost Code Listing, Change Order
// Listing, Change Order Detail, Job Billing Phases): where each builder's rows come from, the key fields a
// filter may choose and which catalogue label is filled from which field or per-row variable.
#pragma once
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::builder_decls {

// clang-format off
// The job's user-defined fields, under their fixed labels whatever the company's captions.
inline constexpr auto kJobUserDefinedColumns = UserDefinedFields<"JCH">::columns;
// Job Listing: one row per job, with its customer.
inline constexpr ColumnMapEntry kJobListingOwnColumns[] = {
    {literalLabel("Job Number"), ColumnSourceKind::Field, "JCH:JobID"},
    {literalLabel("Job Name"), ColumnSourceKind::Field, "JCH:JobName"},
    {literalLabel("Address"), ColumnSourceKind::Field, "JCH:Address"},
    {literalLabel("Address 2"), ColumnSourceKind::Field, "JCH:Address2"},
    {literalLabel("City"), ColumnSourceKind::Field, "JCH:City"},
    {literalLabel("State"), ColumnSourceKind::Field, "JCH:State"},
    {literalLabel("Province"), ColumnSourceKind::Field, "JCH:Province"},
    {literalLabel("Country"), ColumnSourceKind::Field, "JCH:Country"},
    {literalLabel("Zip"), ColumnSourceKind::Field, "JCH:Zip"},
    {literalLabel("Phone"), ColumnSourceKind::Field, "JCH:Phone"},
    {literalLabel("Fax"), ColumnSourceKind::Field, "JCH:Fax"},
    {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"},
    {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"},
    {literalLabel("Salesman"), ColumnSourceKind::Field, "JCH:Salesman"},
    {literalLabel("Customer Contact"), ColumnSourceKind::Field, "JCH:CustomerContact"},
    {literalLabel("Customer Name"), ColumnSourceKind::Field, "ARC:CustomerName"},
    {literalLabel("Income Control Account"), ColumnSourceKind::Field, "JCH:IncomeControl"},
    {literalLabel("Contract Number"), ColumnSourceKind::Field, "JCH:ContractNo"},
    {literalLabel("Architect Name"), ColumnSourceKind::Field, "JCH:ArchitectName"},
    {literalLabel("Classification"), ColumnSourceKind::Field, "JCH:Classification"},
    {literalLabel("Job Category"), ColumnSourceKind::RowVariable, "MOD:Category"},
    {literalLabel("Billing Type"), ColumnSourceKind::RowVariable, "MOD:BillingType"},
    {literalLabel("Tax Code"), ColumnSourceKind::Field, "JCH:TaxCode"},
    {literalLabel("Default PO Number"), ColumnSourceKind::Field, "JCH:DefaultPONumber"},
    {literalLabel("Department"), ColumnSourceKind::Field, "JCH:DepartmentID"},
    {literalLabel("County"), ColumnSourceKind::Field, "JCH:County"},
    {literalLabel("Job is Active"), ColumnSourceKind::Field, "JCH:Active"},
    {literalLabel("Job is Closed"), ColumnSourceKind::Field, "JCH:Closed"},
    {literalLabel("Include on Bonding Report"), ColumnSourceKind::Field, "JCH:PrintBonding"},
    {literalLabel("Certified Job"), ColumnSourceKind::Field, "JCH:CertifiedJob"},
    {literalLabel("Tagged for Closing"), ColumnSourceKind::Field, "JCH:TagForClose"},
    {literalLabel("Customer ID"), ColumnSourceKind::Field, "JCH:CustomerID", ColumnValueKind::Number},
    {literalLabel("Contract Amount"), ColumnSourceKind::Field, "JCH:CurrentContract", ColumnValueKind::Number},
    {literalLabel("Billed to Date"), ColumnSourceKind::Field, "JCH:Billed", ColumnValueKind::Number},
    {literalLabel("Received to Date"), ColumnSourceKind::Field, "JCH:Received", ColumnValueKind::Number},
    {literalLabel("Retained to Date"), ColumnSourceKind::Field, "JCH:Retained", ColumnValueKind::Number},
    {literalLabel("Open Retainage"), ColumnSourceKind::RowVariable, "MOD:OpenRetainage", ColumnValueKind::Number},
    {literalLabel("Billing Frequency"), ColumnSourceKind::Field, "JCH:BillingFrequency", ColumnValueKind::Number},
    {literalLabel("Billing Day"), ColumnSourceKind::Field, "JCH:BillingDay", ColumnValueKind::Number},
    {literalLabel("Square Footage 1"), ColumnSourceKind::Field, "JCH:SquareFootage1", ColumnValueKind::Number},
    {literalLabel("Square Footage 2"), ColumnSourceKind::Field, "JCH:SquareFootage2", ColumnValueKind::Number},
    {literalLabel("Square Footage 3"), ColumnSourceKind::Field, "JCH:SquareFootage3", ColumnValueKind::Number},
    {literalLabel("Default Tax Rate"), ColumnSourceKind::Field, "JCH:APTaxRate", ColumnValueKind::Number},
    {literalLabel("Contract Date"), ColumnSourceKind::Field, "JCH:ContractDate", ColumnValueKind::Number},
    {literalLabel("Last Billing Date"), ColumnSourceKind::Field, "JCH:LastBillingDate", ColumnValueKind::Number},
    {literalLabel("Job Creation Date"), ColumnSourceKind::Field, "JCH:CreationDate", ColumnValueKind::Number},
    {literalLabel("Start Date"), ColumnSourceKind::Field, "JCH:BeginConstDate", ColumnValueKind::Number},
    {literalLabel("Estimated Completion Date"), ColumnSourceKind::Field, "JCH:EstimatedCompletionDate", ColumnValueKind::Number},
    {literalLabel("Substantial Completion Date"), ColumnSourceKind::Field, "JCH:SubstantialCompletionDate", ColumnValueKind::Number},
    {literalLabel("Completion Date"), ColumnSourceKind::Field, "JCH:CompletionDate", ColumnValueKind::Number},
    {literalLabel("Job Closing Date"), ColumnSourceKind::Field, "JCH:DateClosed", ColumnValueKind::Number},
    {literalLabel("Last Date Worked"), ColumnSourceKind::Field, "JCH:LastDateWorked", ColumnValueKind::Number},
};
// Cost Code Listing: the cost-code dictionary; the control accounts carry the cost-type captions.
inline constexpr ColumnMapEntry kCostCodeListingColumns[] = {
    {literalLabel("Cost Code"), ColumnSourceKind::Field, "JCD:CostCode"},
    {literalLabel("Description"), ColumnSourceKind::Field, "JCD:Description"},
    {literalLabel("Default Workers Comp"), ColumnSourceKind::Field, "JCD:WCompCraft"},
    {literalLabel("Default Gen Liability"), ColumnSourceKind::Field, "JCD:LBID"},
    {literalLabel("Default Certified Craft"), ColumnSourceKind::Field, "JCD:CertCraft"},
    {literalLabel("Material Unit"), ColumnSourceKind::Field, "JCD:MaterialUnit"},
    {costTypeLabel(kLabour, "", " Control Account"), ColumnSourceKind::Field, "JCD:LaborControl"},
    {costTypeLabel(kMaterial, "", " Control Account"), ColumnSourceKind::Field, "JCD:MaterialControl"},
    {costTypeLabel(kSubcontract, "", " Control Account"), ColumnSourceKind::Field, "JCD:SubcontractControl"},
    {costTypeLabel(kEquipment, "", " Control Account"), ColumnSourceKind::Field, "JCD:EquipmentControl"},
    {costTypeLabel(kGeneral, "", " Control Account"), ColumnSourceKind::Field, "JCD:GeneralControl"},
    {costTypeLabel(kBurden, "", " Control Account"), ColumnSourceKind::Field, "JCD:BurdenControl"},
    {literalLabel("Labor Burden Percent"), ColumnSourceKind::Field, "JCD:LaborBurden", ColumnValueKind::Number},
    {literalLabel("Material Burden Percent"), ColumnSourceKind::Field, "JCD:MaterialBurden", ColumnValueKind::Number},
    {literalLabel("Subcontract Burden Percent"), ColumnSourceKind::Field, "JCD:SubcontractBurden", ColumnValueKind::Number},
    {literalLabel("Equipment Burden Percent"), ColumnSourceKind::Field, "JCD:EquipmentBurden", ColumnValueKind::Number},
    {literalLabel("General Burden Percent"), ColumnSourceKind::Field, "JCD:GeneralBurden", ColumnValueKind::Number},
};
// The change order's columns, with its job: Change Order Listing shows one row per change order, Change
// Order Detail one per change-order line, the change order's columns repeating on each.
inline constexpr ColumnMapEntry kChangeOrderColumns[] = {
    {literalLabel("Job Number"), ColumnSourceKind::Field, "JCCOH:JobID"},
    {literalLabel("Job Name"), ColumnSourceKind::Field, "JCH:JobName"},
    {literalLabel("Job Category"), ColumnSourceKind::RowVariable, "MOD:Category"},
    {literalLabel("Change Order ID"), ColumnSourceKind::Field, "JCCOH:ChangeOrderID"},
    {literalLabel("Status"), ColumnSourceKind::Field, "JCCOH:Status"},
    {literalLabel("Description"), ColumnSourceKind::Field, "JCCOH:Description"},
    {literalLabel("Department"), ColumnSourceKind::Field, "JCH:DepartmentID"},
    {literalLabel("Job is Active"), ColumnSourceKind::Field, "JCH:Active"},
    {literalLabel("Job is Closed"), ColumnSourceKind::Field, "JCH:Closed"},
    {literalLabel("Origination Date"), ColumnSourceKind::Field, "JCCOH:OriginationDate", ColumnValueKind::Number},
    {literalLabel("Submitted Date"), ColumnSourceKind::Field, "JCCOH:AEDate", ColumnValueKind::Number},
    {literalLabel("Response Needed Date"), ColumnSourceKind::Field, "JCCOH:ResponseNeededDate", ColumnValueKind::Number},
    {literalLabel("Response Received Date"), ColumnSourceKind::Field, "JCCOH:ResponseRecvdDate", ColumnValueKind::Number},
    {literalLabel("Requested Amount"), ColumnSourceKind::Field, "JCCOH:RequestedAmt", ColumnValueKind::Number},
    {literalLabel("Requested Delay"), ColumnSourceKind::Field, "JCCOH:RequestedTime", ColumnValueKind::Number},
    {literalLabel("Approved Amount"), ColumnSourceKind::Field, "JCCOH:ApprovedAmt", ColumnValueKind::Number},
    {literalLabel("Approved Delay"), ColumnSourceKind::Field, "JCCOH:ApprovedTime", ColumnValueKind::Number},
    {literalLabel("Budget Change"), ColumnSourceKind::Field, "JCCOH:BudgetAmt", ColumnValueKind::Number},
};
// The change order's own description.
inline constexpr ColumnMapEntry kChangeOrderMemoColumns[] = {
    {literalLabel("Detailed Description"), ColumnSourceKind::Field, "JCCOH:Memo"},
};
// The line's own fields, its description in place of the change order's.
inline constexpr ColumnMapEntry kChangeOrderLineColumns[] = {
    {literalLabel("Detailed Description"), ColumnSourceKind::Field, "JCCOD:Specs"},
    {literalLabel("Cost Code"), ColumnSourceKind::Field, "JCCOD:CostCode"},
    {literalLabel("Unit Name"), ColumnSourceKind::Field, "JCCOD:UnitName"},
    {literalLabel("Variance Reason"), ColumnSourceKind::Field, "JCCOD:VarianceReason"},
    {literalLabel("Change Amount"), ColumnSourceKind::Field, "JCCOD:BudgetRevisionAmt", ColumnValueKind::Number},
    {literalLabel("Change Quantity"), ColumnSourceKind::Field, "JCCOD:QuantityRevisionAmt", ColumnValueKind::Number},
    {literalLabel("Sub Submit Date"), ColumnSourceKind::Field, "JCCOD:SubmitDate", ColumnValueKind::Number},
    {literalLabel("Sub Response Date"), ColumnSourceKind::Field, "JCCOD:ResponseDate", ColumnValueKind::Number},
    {literalLabel("Sub Accepted Date"), ColumnSourceKind::Field, "JCCOD:AcceptDate", ColumnValueKind::Number},
};
// Job Billing Phases: one row per phase; the job's columns repeat on each.
inline constexpr ColumnMapEntry kJobBillingPhasesColumns[] = {
    {literalLabel("Job Number"), ColumnSourceKind::Field, "JCH:JobID"},
    {literalLabel("Job Name"), ColumnSourceKind::Field, "JCH:JobName"},
    {literalLabel("Customer Name"), ColumnSourceKind::Field, "ARC:CustomerName"},
    {literalLabel("Phase Number"), ColumnSourceKind::Field, "JCP:PhaseNumber"},
    {literalLabel("Phase Description"), ColumnSourceKind::Field, "JCP:Description"},
    {literalLabel("Unit Name"), ColumnSourceKind::Field, "JCP:UnitName"},
    {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"},
    {titleLabel(kSuperintendent), ColumnSourceKind::RowVariable, "MOD:Superintendent"},
    {literalLabel("Salesman"), ColumnSourceKind::Field, "JCH:Salesman"},
    {literalLabel("Job Category"), ColumnSourceKind::RowVariable, "MOD:Category"},
    {literalLabel("Billing Type"), ColumnSourceKind::RowVariable, "MOD:BillingType"},
    {literalLabel("Job is Active"), ColumnSourceKind::Field, "JCH:Active"},
    {literalLabel("Job is Closed"), ColumnSourceKind::Field, "JCH:Closed"},
    {literalLabel("Customer ID"), ColumnSourceKind::Field, "JCH:CustomerID", ColumnValueKind::Number},
    {literalLabel("Original Contract"), ColumnSourceKind::Field, "JCH:OriginalContract", ColumnValueKind::Number},
    {literalLabel("Current Contract"), ColumnSourceKind::Field, "JCH:CurrentContract", ColumnValueKind::Number},
    {literalLabel("Billed to Date"), ColumnSourceKind::Field, "JCH:Billed", ColumnValueKind::Number},
    {literalLabel("Received to Date"), ColumnSourceKind::Field, "JCH:Received", ColumnValueKind::Number},
    {literalLabel("Retained to Date"), ColumnSourceKind::Field, "JCH:Retained", ColumnValueKind::Number},
    {literalLabel("Open Retainage"), ColumnSourceKind::RowVariable, "MOD:OpenRetainage", ColumnValueKind::Number},
    {literalLabel("Contract Amount"), ColumnSourceKind::Field, "JCP:ContractAmount", ColumnValueKind::Number},
    {literalLabel("Estimated Quantity"), ColumnSourceKind::Field, "JCP:EstimatedQuantity", ColumnValueKind::Number},
    {literalLabel("Unit Price"), ColumnSourceKind::Field, "JCP:UnitPrice", ColumnValueKind::Number},
    {literalLabel("Current Billed"), ColumnSourceKind::Field, "JCP:CurrentBilled", ColumnValueKind::Number},
    {literalLabel("Current Stored Material"), ColumnSourceKind::Field, "JCP:CurrentStoredMaterial", ColumnValueKind::Number},
    {literalLabel("Current Retainage"), ColumnSourceKind::Field, "JCP:CurrentRetainage", ColumnValueKind::Number},
    {literalLabel("Current Quantity"), ColumnSourceKind::Field, "JCP:CurrentQuantity", ColumnValueKind::Number},
    {literalLabel("Pending Billed"), ColumnSourceKind::Field, "JCP:PendingBilled", ColumnValueKind::Number},
    {literalLabel("Pending Stored Material"), ColumnSourceKind::Field, "JCP:PendingStoredMaterial", ColumnValueKind::Number},
    {literalLabel("Pending Retainage"), ColumnSourceKind::Field, "JCP:PendingRetainage", ColumnValueKind::Number},
    {literalLabel("Pending Quantity"), ColumnSourceKind::Field, "JCP:PendingQuantity", ColumnValueKind::Number},
    {literalLabel("Prior Billed"), ColumnSourceKind::Field, "JCP:PriorBilled", ColumnValueKind::Number},
    {literalLabel("Prior Stored Material"), ColumnSourceKind::Field, "JCP:PriorStoredMaterials", ColumnValueKind::Number},
    {literalLabel("Prior Retainage"), ColumnSourceKind::Field, "JCP:PriorRetainage", ColumnValueKind::Number},
    {literalLabel("Prior Quantity"), ColumnSourceKind::Field, "JCP:PriorQuantity", ColumnValueKind::Number},
};
// clang-format on
inline constexpr auto kJobListingColumns = joinTables(kJobListingOwnColumns, kJobUserDefinedColumns);
// The memo sits in a table of its own because the detail report uses the same label, Detailed
// Description, for the line's text. Moving it into the shared change-order table would put that
// label twice into the detail report. Joined, the listing has 18 shared columns and this one, 19
// in all.
inline constexpr auto kChangeOrderListingColumns = joinTables(kChangeOrderColumns, kChangeOrderMemoColumns);
// The 18 shared columns and the 9 line columns make 27. Detailed Description is filled from the
// line's JCCOD:Specs here, while Description remains the change order's own text from JCCOH. A
// column added to the shared table appears in both reports, so its label must not already be used
// in the memo or the line table.
inline constexpr auto kChangeOrderDetailColumns = joinTables(kChangeOrderColumns, kChangeOrderLineColumns);

// The job's key fields. A filter on the job header names one of them; no key field: job order.
inline constexpr KeyChoice kJobHeaderKeys[] = {
    {"JCH:JOBID", "JCH:KeyJobID", {}},
    {"JCH:JOBNAME", "JCH:KeyJobName", {}},
    {"JCH:PROJECTMANAGER", "JCH:KeyProjectManager", {}},
    {"JCH:SUPERINTENDENT", "JCH:KeySuperintendent", {}},
};
// The 0 makes the job row, the primary file of Job Listing, the start of the link to the customer.
// Only Customer Name relies on this join, since Customer ID is read from the job itself. A builder
// that reaches the job through a join cannot reuse this table, because its row 0 is a different
// file; Job Billing Phases therefore declares its own.
inline constexpr JoinDecl kJobCustomerJoins[] = {{"ARC:KeyCustomerID", 0}};

// What the job listings' logic reads: the job's category and billing type, retainage and managers.
inline constexpr std::string_view kJobNameReads[] = {
    "JCH:Category", "JCH:BillingType", "JCH:Retained", "JCH:RetainageBilled", "JCH:JobID", "JCM:JobID", "JCM:Role",
    "JCM:EmployeeID", "PRE:EmployeeID", "PRE:FullName"};
// The columns with the MOD prefix are per-row variables worked out by the view's logic: category,
// billing type, open retainage and the two managers. The reads name the fields behind them, among
// them JCM, which ties a job to an employee by role, and PRE, which holds the employee's name.
// Neither file is joined here, so their fields must stay in the reads even though no column refers
// to them. A filter on a manager uses a key field of the job header, not the MOD variable that the
// column shows.
inline constexpr BuilderDecl kJobListing{
    .primaryFile = "JCHEADER",
    .recordSource = "JCHEADERView",
    .key = "JCH:KeyJobID",
    .recordId = "JCH:JobID",
    .joins = kJobCustomerJoins,
    .keyChoices = kJobHeaderKeys,
    .columns = kJobListingColumns,
    .reads = kJobNameReads,
};

// Both filter fields belong to the cost-code file itself, so the third member stays empty. A
// filter on the description switches the walk to description order; a filter on a field not listed
// here, such as the material unit, chooses no key and leaves the rows in cost-code order.
inline constexpr KeyChoice kCostCodeKeys[] = {
    {"JCD:COSTCODE", "JCD:KeyCostCode", {}},
    {"JCD:DESCRIPTION", "JCD:KeyDescription", {}},
};
// Each column is a field of the dictionary itself, so neither joins nor reads are declared; a
// column taken from another file or computed per row would need one of them. Captions change only
// the labels of the six control accounts: if the labour caption were Work, the label would become
// Work Control Account while the field stayed JCD:LaborControl. The burden percentages have
// literal labels, which do not follow the captions.
inline constexpr BuilderDecl kCostCodeListing{
    .primaryFile = "JCCODE",
    .recordSource = "JCCODEView",
    .key = "JCD:KeyCostCode",
    .recordId = "JCD:CostCode",
    .keyChoices = kCostCodeKeys,
    .columns = kCostCodeListingColumns,
};

// The child files of a job are read in job order; a filter on the joined job header's number reads only
// that job's rows (the clause itself is still tested on the job header).
inline constexpr JoinDecl kChangeOrderJoins[] = {{"JCH:KeyJobID", 0}};
// The filter names a field of the job header, but the rows are read from the change-order file, so
// the third member says which field there holds the same job number. A filter on job 1200 thus
// becomes a read of KeyJobID at JCCOH:JOBID 1200, and the original condition is then tested on the
// job joined to each row. The key and the third member must belong to the same file.
inline constexpr KeyChoice kChangeOrderKeys[] = {{"JCH:JOBID", "JCCOH:KeyJobID", "JCCOH:JOBID"}};
// Job Number is read from the change order, so it does not depend on the join; the job's name,
// department and active and closed flags do. Of the per-row variables only the job category is
// shown, but the builder takes the whole shared reads list that also covers managers and
// retainage. Narrowing that shared list for this report would take fields away from the job
// listing and the billing phases.
inline constexpr BuilderDecl kChangeOrderListing{
    .primaryFile = "JCCOH",
    .recordSource = "JCCOHView",
    .key = "JCCOH:KeyJobID",
    .recordId = "JCCOH:COID",
    .joins = kChangeOrderJoins,
    .keyChoices = kChangeOrderKeys,
    .columns = kChangeOrderListingColumns,
    .reads = kJobNameReads,
};

// Both links start from the primary file, since a line carries its change order's ID as well as
// its job number, so the job is found without going through the change order. The first join fills
// the shared change-order columns, Job Number among them, and the second the job's name,
// department and flags. Joins are referred to by position, so inserting or reordering entries
// would shift the number that a later chained join has to use.
inline constexpr JoinDecl kChangeOrderDetailJoins[] = {{"JCCOH:KeyCOID", 0}, {"JCH:KeyJobID", 0}};
// The line file has no key on the job alone in this table; the one used combines job and cost
// code. A filter on the job number fixes just the job part through JCCOD:JOBID, and the lines of
// that job then come in cost-code order. It is the same key as the builder's default, so the
// filter narrows the rows without changing their order.
inline constexpr KeyChoice kChangeOrderDetailKeys[] = {{"JCH:JOBID", "JCCOD:KeyJobCostCode", "JCCOD:JOBID"}};
// A row is one change-order line, but the record ID is the change order's ID held on that line.
// Three lines of one change order therefore give three rows with the same record ID, which leads
// back to the change order and does not identify the line. Code that needs unique rows cannot rely
// on it. The amounts of the change order repeat on those three rows too, while Change Amount and
// Change Quantity belong to the line.
inline constexpr BuilderDecl kChangeOrderDetail{
    .primaryFile = "JCCOD",
    .recordSource = "JCCODView",
    .key = "JCCOD:KeyJobCostCode",
    .recordId = "JCCOD:COID",
    .joins = kChangeOrderDetailJoins,
    .keyChoices = kChangeOrderDetailKeys,
    .columns = kChangeOrderDetailColumns,
    .reads = kJobNameReads,
};

// The second number is the position of the file that the link starts from: 0 is the phase, the
// primary file, and 1 is the first join, the job. The customer number is a field of the job, so
// the chain runs from phase to job to customer. The job entry must come first; swapping the two
// would leave the customer link pointing at the wrong file.
inline constexpr JoinDecl kJobPhaseJoins[] = {{"JCH:KeyJobID", 0}, {"ARC:KeyCustomerID", 1}};
// As with the change orders, the filter on the job header's number is carried over to the child
// file's own field, here JCP:JOBID. KeyJobID is also the default key, so all phases of a job stand
// together with or without the filter.
inline constexpr KeyChoice kJobPhaseKeys[] = {{"JCH:JOBID", "JCP:KeyJobID", "JCP:JOBID"}};
// The record ID is the phase's own, so rows of the same job stay distinct. The job's figures
// repeat on each phase: a job with a current contract of 90,000 and three phases shows 90,000
// three times, and adding the column up would give 270,000. Contract Amount is the phase's amount
// here, from JCP:ContractAmount, whereas the same label in Job Listing is filled from the job's
// current contract. The job's user-defined fields are not part of this report, as its column table
// is used without joining them on.
inline constexpr BuilderDecl kJobBillingPhases{
    .primaryFile = "JCPHASE",
    .recordSource = "JCPHASEView",
    .key = "JCP:KeyJobID",
    .recordId = "JCP:RecordID",
    .joins = kJobPhaseJoins,
    .keyChoices = kJobPhaseKeys,
    .columns = kJobBillingPhasesColumns,
    .reads = kJobNameReads,
};

}  // namespace kesm2::builder_decls
