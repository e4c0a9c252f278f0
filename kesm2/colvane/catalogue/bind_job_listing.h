// Bind catalogues of the job listing report types, and the job-header names every view over jobs shares:
// the braced display names a filter or formula of such a view may use and the field or per-row variable
// each binds. The routines run in the order of each report type's list below; slots count on from one
// routine to the next.
#pragma once
#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/catalogue/table_join.h"
#include "kesm2/colvane/catalogue/user_defined_fields.h"

namespace kesm2::bind_catalogues {

// clang-format off
// Views 1, 2, 3, 4 and 8 run these first: slots 1-31. The job's user-defined fields appear under their
// fixed names, which the translation puts in place of the company's captions before the names are bound.
inline constexpr BindEntry kJobHeaderLeadEntries[] = {
    {literalLabel("{Job Number}"), {}, "JCH:JobID", BindType::String, 10},
    {literalLabel("{Job Name}"), {}, "JCH:JobName", BindType::String, 50},
};
// These rows are kept apart from the lead rows because the user-defined fields go between the two.
// They take slots 18-31: "{Square Footage 1}" is 18, "{Completion Date}" 22, "{Billing Type}" 29
// and "{Last Date Worked}" 31. Since this routine runs before a view's own, the binding given here
// is the one that counts when a view repeats a name: view 8's "{Billing Type}" names
// JCH:BillingType with length 1, yet the expression gets MOD:BillingType with length 15.
inline constexpr BindEntry kJobHeaderTailEntries[] = {
    {literalLabel("{Square Footage 1}"), {}, "JCH:SquareFootage1", BindType::Decimal, 5, 2},
    {literalLabel("{Square Footage 2}"), {}, "JCH:SquareFootage2", BindType::Decimal, 5, 2},
    {literalLabel("{Square Footage 3}"), {}, "JCH:SquareFootage3", BindType::Decimal, 5, 2},
    {literalLabel("{Job Creation Date}"), {}, "JCH:CreationDate", BindType::Date, 4},
    {literalLabel("{Completion Date}"), {}, "JCH:CompletionDate", BindType::Date, 4},
    {literalLabel("{Start Date}"), {}, "JCH:BeginConstDate", BindType::Date, 4},
    {literalLabel("{Contract Date}"), {}, "JCH:ContractDate", BindType::Date, 4},
    {literalLabel("{Estimated Completion Date}"), {}, "JCH:EstimatedCompletionDate", BindType::Date, 4},
    {literalLabel("{Substantial Completion Date}"), {}, "JCH:SubstantialCompletionDate", BindType::Date, 4},
    {literalLabel("{Job Category}"), {}, "MOD:Category", BindType::String, 15},
    {literalLabel("{Include on Bonding Report}"), {}, "JCH:PrintBonding", BindType::Byte, 1},
    {literalLabel("{Billing Type}"), {}, "MOD:BillingType", BindType::String, 15},
    {literalLabel("{Job Closing Date}"), {}, "JCH:DateClosed", BindType::Date, 4},
    {literalLabel("{Last Date Worked}"), {}, "JCH:LastDateWorked", BindType::Date, 4},
};
// The nesting sets the slot order: the lead rows and the user-defined fields are joined first,
// then the tail is added. The 2 lead rows take slots 1-2, the user-defined fields 3-17 and the 14
// tail rows 18-31, so the total of 31 holds only while UserDefinedFields gives 15 rows for the JCH
// prefix. One more field there would push the tail to 19-32 and the following routine's first slot
// to 33.
inline constexpr auto kJobHeaderEntries =
    joinTables(joinTables(kJobHeaderLeadEntries, UserDefinedFields<"JCH">::binds), kJobHeaderTailEntries);
// Five views share this one routine, so a change to its rows reaches all of them: a row added here
// moves the own names of views 1, 2, 3, 4 and 8 up by one slot, and a name added here takes over
// the same name in any of their tables. Views 5, 6 and 7 do not run it.
inline constexpr BindRoutine kBindJobHeaderVariables{"BindJobHeaderVariables", kJobHeaderEntries};

// View 4, after the job-header names: slots 32-67.
inline constexpr BindEntry kJobListingEntries[] = {
    {literalLabel("{Address}"), {}, "JCH:Address", BindType::String, 50},
    {literalLabel("{Address 2}"), {}, "JCH:Address2", BindType::String, 50},
    {literalLabel("{City}"), {}, "JCH:City", BindType::String, 30},
    {literalLabel("{State}"), {}, "JCH:State", BindType::String, 2},
    {literalLabel("{Zip}"), {}, "JCH:Zip", BindType::String, 10},
    {literalLabel("{Province}"), {}, "JCH:Province", BindType::String, 30},
    {literalLabel("{Country}"), {}, "JCH:Country", BindType::String, 30},
    {literalLabel("{Phone}"), {}, "JCH:Phone", BindType::String, 20},
    {literalLabel("{Fax}"), {}, "JCH:Fax", BindType::String, 20},
    {titleLabel(kProjectManager), {}, "MOD:ProjectManager", BindType::String, 30},
    {titleLabel(kSuperintendent), {}, "MOD:Superintendent", BindType::String, 30},
    {literalLabel("{Salesman}"), {}, "JCH:Salesman", BindType::String, 30},
    {literalLabel("{Customer ID}"), {}, "JCH:CustomerID", BindType::ULong, 4},
    {literalLabel("{Income Control Account}"), {}, "JCH:IncomeControl", BindType::String, 12},
    {literalLabel("{Classification}"), {}, "JCH:Classification", BindType::String, 20},
    {literalLabel("{Job is Active}"), {}, "JCH:Active", BindType::Byte, 1},
    {literalLabel("{Job is Closed}"), {}, "JCH:Closed", BindType::Byte, 1},
    {literalLabel("{Certified Job}"), {}, "JCH:CertifiedJob", BindType::Byte, 1},
    {literalLabel("{Department}"), {}, "JCH:DepartmentID", BindType::String, 5},
    {literalLabel("{Customer Contact}"), {}, "JCH:CustomerContact", BindType::String, 20},
    {literalLabel("{Customer Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{Contract Number}"), {}, "JCH:ContractNo", BindType::String, 30},
    {literalLabel("{Contract Amount}"), {}, "JCH:CurrentContract", BindType::Decimal, 8, 2},
    {literalLabel("{Architect Name}"), {}, "JCH:ArchitectName", BindType::String, 50},
    {literalLabel("{Tagged for Closing}"), {}, "JCH:TagForClose", BindType::Byte, 1},
    {literalLabel("{Billed to Date}"), {}, "JCH:Billed", BindType::Decimal, 8, 2},
    {literalLabel("{County}"), {}, "JCH:County", BindType::String, 20},
    {literalLabel("{Retained to Date}"), {}, "JCH:Retained", BindType::Decimal, 8, 2},
    {literalLabel("{Open Retainage}"), {}, "MOD:OpenRetainage", BindType::Decimal, 6, 2},
    {literalLabel("{Received to Date}"), {}, "JCH:Received", BindType::Decimal, 8, 2},
    {literalLabel("{Billing Frequency}"), {}, "JCH:BillingFrequency", BindType::Byte, 1},
    {literalLabel("{Billing Day}"), {}, "JCH:BillingDay", BindType::Byte, 1},
    {literalLabel("{Last Billing Date}"), {}, "JCH:LastBillingDate", BindType::Date, 4},
    {literalLabel("{Tax Code}"), {}, "JCH:TaxCode", BindType::String, 10},
    {literalLabel("{Default PO Number}"), {}, "JCH:DefaultPONumber", BindType::String, 15},
    {literalLabel("{Default Tax Rate}"), {}, "JCH:APTaxRate", BindType::Decimal, 4, 4},
};
// None of these 36 names repeats a job-header name, so each row can match. Some mean something
// else in other views: "{Contract Amount}" is the job's JCH:CurrentContract here but the phase's
// JCP:ContractAmount in view 8, and "{Customer Contact}" is the job's own JCH:CustomerContact here
// but ARC:Contact in view 2. The slot is again 31 plus the row's place, so "{Default Tax Rate}",
// row 36, is slot 67.
inline constexpr BindRoutine kBindJobListingVariables{"BindJobListingVariables", kJobListingEntries};

// View 5: slots 1-17; the control accounts are named by the cost-type captions.
inline constexpr BindEntry kCostCodeListingEntries[] = {
    {literalLabel("{Cost Code}"), {}, "JCD:CostCode", BindType::String, 10},
    {literalLabel("{Description}"), {}, "JCD:Description", BindType::String, 100},
    {literalLabel("{Default Workers Comp}"), {}, "JCD:WCompCraft", BindType::String, 8},
    {literalLabel("{Default Gen Liability}"), {}, "JCD:LBID", BindType::String, 8},
    {literalLabel("{Default Certified Craft}"), {}, "JCD:CertCraft", BindType::String, 8},
    {literalLabel("{Material Unit}"), {}, "JCD:MaterialUnit", BindType::String, 5},
    {costTypeLabel(kLabour, "", " Control Account"), {}, "JCD:LaborControl", BindType::String, 12},
    {costTypeLabel(kMaterial, "", " Control Account"), {}, "JCD:MaterialControl", BindType::String, 12},
    {costTypeLabel(kSubcontract, "", " Control Account"), {}, "JCD:SubcontractControl", BindType::String, 12},
    {costTypeLabel(kEquipment, "", " Control Account"), {}, "JCD:EquipmentControl", BindType::String, 12},
    {costTypeLabel(kGeneral, "", " Control Account"), {}, "JCD:GeneralControl", BindType::String, 12},
    {costTypeLabel(kBurden, "", " Control Account"), {}, "JCD:BurdenControl", BindType::String, 12},
    {literalLabel("{Labor Burden Percent}"), {}, "JCD:LaborBurden", BindType::Real, 8},
    {literalLabel("{Material Burden Percent}"), {}, "JCD:MaterialBurden", BindType::Real, 8},
    {literalLabel("{Subcontract Burden Percent}"), {}, "JCD:SubcontractBurden", BindType::Real, 8},
    {literalLabel("{Equipment Burden Percent}"), {}, "JCD:EquipmentBurden", BindType::Real, 8},
    {literalLabel("{General Burden Percent}"), {}, "JCD:GeneralBurden", BindType::Real, 8},
};
// This view runs no job-header routine, so numbering starts at 1 and names such as "{Job Number}"
// are not available to it. The six control accounts take slots 7-12 and follow the captions, while
// the five burden percents in slots 13-17 have fixed labels: a company that changes its labour
// caption changes the name of the labour control account but still writes "{Labor Burden
// Percent}".
inline constexpr BindRoutine kBindCostCodeListingVariables{"BindCostCodeListingVariables", kCostCodeListingEntries};

// Views 6 and 7, slots 1-14. "{Job Number}" is the change order's own job field.
inline constexpr BindEntry kChangeOrderEntries[] = {
    {literalLabel("{Job Number}"), {}, "JCCOH:JobID", BindType::String, 10},
    {literalLabel("{Job Name}"), {}, "JCH:JobName", BindType::String, 50},
    {literalLabel("{Change Order ID}"), {}, "JCCOH:ChangeOrderID", BindType::String, 10},
    {literalLabel("{Status}"), {}, "JCCOH:Status", BindType::String, 8},
    {literalLabel("{Description}"), {}, "JCCOH:Description", BindType::String, 60},
    {literalLabel("{Origination Date}"), {}, "JCCOH:OriginationDate", BindType::Date, 4},
    {literalLabel("{Submitted Date}"), {}, "JCCOH:AEDate", BindType::Date, 4},
    {literalLabel("{Response Needed Date}"), {}, "JCCOH:ResponseNeededDate", BindType::Date, 4},
    {literalLabel("{Response Received Date}"), {}, "JCCOH:ResponseRecvdDate", BindType::Date, 4},
    {literalLabel("{Requested Amount}"), {}, "JCCOH:RequestedAmt", BindType::Decimal, 8, 2},
    {literalLabel("{Requested Delay}"), {}, "JCCOH:RequestedTime", BindType::Decimal, 2, 0},
    {literalLabel("{Approved Amount}"), {}, "JCCOH:ApprovedAmt", BindType::Decimal, 8, 2},
    {literalLabel("{Approved Delay}"), {}, "JCCOH:ApprovedTime", BindType::Decimal, 2, 0},
    {literalLabel("{Budget Change}"), {}, "JCCOH:BudgetAmt", BindType::Decimal, 8, 2},
};
// View 6: slots 15-18.
inline constexpr BindEntry kChangeOrderJobEntries[] = {
    {literalLabel("{Department}"), {}, "JCH:DepartmentID", BindType::String, 5},
    {literalLabel("{Job is Active}"), {}, "JCH:Active", BindType::Byte, 1},
    {literalLabel("{Job is Closed}"), {}, "JCH:Closed", BindType::Byte, 1},
    {literalLabel("{Detailed Description}"), {}, "JCCOH:Memo", BindType::String, 2000},
};
// View 7: slots 15-26, the line's names.
inline constexpr BindEntry kChangeOrderLineEntries[] = {
    {literalLabel("{Cost Code}"), {}, "JCCOD:CostCode", BindType::String, 14},
    {literalLabel("{Change Amount}"), {}, "JCCOD:BudgetRevisionAmt", BindType::Decimal, 8, 2},
    {literalLabel("{Change Quantity}"), {}, "JCCOD:QuantityRevisionAmt", BindType::Decimal, 8, 2},
    {literalLabel("{Unit Name}"), {}, "JCCOD:UnitName", BindType::String, 8},
    {literalLabel("{Sub Submit Date}"), {}, "JCCOD:SubmitDate", BindType::Date, 4},
    {literalLabel("{Sub Response Date}"), {}, "JCCOD:ResponseDate", BindType::Date, 4},
    {literalLabel("{Sub Accepted Date}"), {}, "JCCOD:AcceptDate", BindType::Date, 4},
    {literalLabel("{Department}"), {}, "JCH:DepartmentID", BindType::String, 5},
    {literalLabel("{Job is Active}"), {}, "JCH:Active", BindType::Byte, 1},
    {literalLabel("{Job is Closed}"), {}, "JCH:Closed", BindType::Byte, 1},
    {literalLabel("{Variance Reason}"), {}, "JCCOD:VarianceReason", BindType::String, 30},
    {literalLabel("{Detailed Description}"), {}, "JCCOD:Specs", BindType::String, 1000},
};
// The shared change order rows must come first to keep slots 1-14 the same in both change order
// views; the four job rows then follow as 15-18. A row added to the shared table would move the
// extra rows of both views, for example "{Department}" from 15 to 16 here and from 22 to 23 in
// view 7.
inline constexpr auto kChangeOrderListingEntries = joinTables(kChangeOrderEntries, kChangeOrderJobEntries);
// In this view "{Detailed Description}", slot 18, binds the change order's memo, JCCOH:Memo, with
// length 2000. View 7 uses the same name for the line's text, so an expression carried over to it
// reads a different field.
inline constexpr BindRoutine kBindChangeOrderListingVariables{"BindChangeOrderListingVariables", kChangeOrderListingEntries};
// Slots 1-14 still describe the change order as a whole, and 15-26 add the single line. Amounts
// from the two parts differ in scope: "{Budget Change}" (14) is the header's JCCOH:BudgetAmt,
// while "{Change Amount}" (16) is the line's JCCOD:BudgetRevisionAmt.
inline constexpr auto kChangeOrderDetailEntries = joinTables(kChangeOrderEntries, kChangeOrderLineEntries);
// The names shared with view 6 beyond the first 14 have other slots here: "{Department}", "{Job is
// Active}" and "{Job is Closed}" are 22-24 rather than 15-17. "{Detailed Description}" is slot 26
// and binds JCCOD:Specs with length 1000, so code that works by slot cannot treat the two views
// alike.
inline constexpr BindRoutine kBindChangeOrderDetailVariables{"BindChangeOrderDetailVariables", kChangeOrderDetailEntries};

// View 8, after the job-header names: slots 32-65. Its first two names and the last are job-header names
// too, replaced by the job-header routine before this one runs: they never match here.
inline constexpr BindEntry kJobBillingPhasesEntries[] = {
    {literalLabel("{Job Number}"), {}, "JCH:JobID", BindType::String, 10},
    {literalLabel("{Job Name}"), {}, "JCH:JobName", BindType::String, 50},
    {literalLabel("{Customer ID}"), {}, "JCH:CustomerID", BindType::ULong, 4},
    {literalLabel("{Customer Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{Original Contract}"), {}, "JCH:OriginalContract", BindType::Decimal, 8, 2},
    {literalLabel("{Current Contract}"), {}, "JCH:CurrentContract", BindType::Decimal, 8, 2},
    {literalLabel("{Billed to Date}"), {}, "JCH:Billed", BindType::Decimal, 8, 2},
    {literalLabel("{Received to Date}"), {}, "JCH:Received", BindType::Decimal, 8, 2},
    {literalLabel("{Phase Number}"), {}, "JCP:PhaseNumber", BindType::String, 10},
    {literalLabel("{Contract Amount}"), {}, "JCP:ContractAmount", BindType::Decimal, 8, 2},
    {literalLabel("{Estimated Quantity}"), {}, "JCP:EstimatedQuantity", BindType::Decimal, 8, 2},
    {literalLabel("{Phase Description}"), {}, "JCP:Description", BindType::String, 30},
    {literalLabel("{Unit Name}"), {}, "JCP:UnitName", BindType::String, 5},
    {literalLabel("{Unit Price}"), {}, "JCP:UnitPrice", BindType::Decimal, 8, 4},
    {literalLabel("{Current Billed}"), {}, "JCP:CurrentBilled", BindType::Decimal, 8, 2},
    {literalLabel("{Current Stored Material}"), {}, "JCP:CurrentStoredMaterial", BindType::Decimal, 8, 2},
    {literalLabel("{Current Retainage}"), {}, "JCP:CurrentRetainage", BindType::Decimal, 8, 2},
    {literalLabel("{Current Quantity}"), {}, "JCP:CurrentQuantity", BindType::Decimal, 8, 2},
    {literalLabel("{Pending Billed}"), {}, "JCP:PendingBilled", BindType::Decimal, 8, 2},
    {literalLabel("{Pending Stored Material}"), {}, "JCP:PendingStoredMaterial", BindType::Decimal, 8, 2},
    {literalLabel("{Pending Retainage}"), {}, "JCP:PendingRetainage", BindType::Decimal, 8, 2},
    {literalLabel("{Pending Quantity}"), {}, "JCP:PendingQuantity", BindType::Decimal, 8, 2},
    {literalLabel("{Prior Billed}"), {}, "JCP:PriorBilled", BindType::Decimal, 8, 2},
    {literalLabel("{Prior Stored Material}"), {}, "JCP:PriorStoredMaterials", BindType::Decimal, 8, 2},
    {literalLabel("{Prior Retainage}"), {}, "JCP:PriorRetainage", BindType::Decimal, 8, 2},
    {literalLabel("{Prior Quantity}"), {}, "JCP:PriorQuantity", BindType::Decimal, 8, 2},
    {titleLabel(kProjectManager), {}, "MOD:ProjectManager", BindType::String, 30},
    {titleLabel(kSuperintendent), {}, "MOD:Superintendent", BindType::String, 30},
    {literalLabel("{Salesman}"), {}, "JCH:Salesman", BindType::String, 30},
    {literalLabel("{Job is Active}"), {}, "JCH:Active", BindType::Byte, 1},
    {literalLabel("{Job is Closed}"), {}, "JCH:Closed", BindType::Byte, 1},
    {literalLabel("{Retained to Date}"), {}, "JCH:Retained", BindType::Decimal, 8, 2},
    {literalLabel("{Open Retainage}"), {}, "MOD:OpenRetainage", BindType::Decimal, 6, 2},
    {literalLabel("{Billing Type}"), {}, "JCH:BillingType", BindType::String, 1},
};
// The rows that never match, 32, 33 and 65, still count towards the numbering: dropping the first
// two would move "{Customer ID}" from 34 to 32. The phase amounts come in three blocks of four,
// current in 46-49, pending in 50-53 and prior in 54-57, each in the order billed, stored
// material, retainage, quantity. The job's own totals have separate names, so "{Billed to Date}"
// (38) is JCH:Billed and not a sum of phase fields.
inline constexpr BindRoutine kBindJobBillingPhasesVariables{"BindJobBillingPhasesVariables", kJobBillingPhasesEntries};
// clang-format on

inline constexpr const BindRoutine* kJobListingRoutines[] = {&kBindJobHeaderVariables, &kBindJobListingVariables};
// A single routine is still given as a list, in the same form as the views that run two. With no
// routine before it, its first row is slot 1.
inline constexpr const BindRoutine* kCostCodeListingRoutines[] = {&kBindCostCodeListingVariables};
// The job-header routine is left out because the change order table has its own "{Job Number}" and
// "{Job Name}" at slots 1 and 2. Other header names, such as "{Start Date}", are therefore not
// bound in this view.
inline constexpr const BindRoutine* kChangeOrderListingRoutines[] = {&kBindChangeOrderListingVariables};
// Like view 6, this runs one routine over a table joined beforehand, rather than one routine for
// the shared rows and another for the line. The slots come out as 1-26 in one run.
inline constexpr const BindRoutine* kChangeOrderDetailRoutines[] = {&kBindChangeOrderDetailVariables};
// The header routine has to stay first. If it ran second, the phase table's own "{Job Number}",
// "{Job Name}" and "{Billing Type}" rows would match before it, and "{Billing Type}" would give
// the one-character JCH:BillingType instead of MOD:BillingType. The numbering would change too,
// with the phase names at 1-34 and the header names at 35-65.
inline constexpr const BindRoutine* kJobBillingPhasesRoutines[] = {&kBindJobHeaderVariables, &kBindJobBillingPhasesVariables};

}  // namespace kesm2::bind_catalogues
