// Bind catalogues of Job Cost Analysis Report (view 1) and Job Summary Report (view 2): the braced display
// names a filter or formula of such a view may use and the field or per-row variable each binds. Both
// run the job-header names first (slots 1-31); their own names go on from slot 32.
#pragma once
#include "kesm2/colvane/catalogue/bind_catalogue.h"
#include "kesm2/colvane/catalogue/bind_job_listing.h"

namespace kesm2::bind_catalogues {

// clang-format off
// View 1: slots 32-84. "{Control Account}" (57) and "{Completion Date}" (76) repeat names replaced
// earlier, so they never match. "{Projected Costs}" names the line's projected cost as the view's column
// shows it. "{Field Report Value}" becomes the field the company's completion method chooses (1-4, in
// the order listed); under any other method it is left as written, and the expression fails.
inline constexpr BindEntry kJobCostAnalysisEntries[] = {
    {literalLabel("{Original Contract}"), {}, "JCH:OriginalContract", BindType::Decimal, 8, 2},
    {literalLabel("{Current Contract}"), {}, "JCH:CurrentContract", BindType::Decimal, 8, 2},
    {literalLabel("{Original Budget}"), {}, "JCC:OriginalBudget", BindType::Decimal, 8, 2},
    {literalLabel("{Change Orders}"), {}, "JCC:ChangeOrders", BindType::Decimal, 8, 2},
    {literalLabel("{Current Budget}"), {}, "JCC:CurrentBudget", BindType::Decimal, 8, 2},
    {literalLabel("{Billed to Date}"), {}, "JCH:Billed", BindType::Decimal, 8, 2},
    {literalLabel("{Received to Date}"), {}, "JCH:Received", BindType::Decimal, 8, 2},
    {literalLabel("{Cost Code}"), {}, "JCC:EntryMask", BindType::String, 14},
    {literalLabel("{Cost Type}"), {}, "JCC:CostType", BindType::String, 1},
    {literalLabel("{Group Code}"), {}, "JCC:GroupCode", BindType::String, 3},
    {literalLabel("{Cost Code Description}"), {}, "JCC:Description", BindType::String, 100},
    {literalLabel("{Control Account}"), {}, "JCC:ControlAccount", BindType::String, 12},
    {literalLabel("{Unit of Measure}"), {}, "JCC:UnitName", BindType::String, 8},
    {literalLabel("{Original Estimated Quantity}"), {}, "JCC:OriginalUnitBudget", BindType::Decimal, 8, 4},
    {literalLabel("{Change Order Quantity}"), {}, "JCC:ChangeOrderUnits", BindType::Decimal, 8, 4},
    {literalLabel("{Current Estimated Quantity}"), {}, "JCC:CurrentUnitBudget", BindType::Decimal, 8, 4},
    {literalLabel("{Quantity to Date}"), {}, "JCC:UnitsToDate", BindType::Decimal, 8, 4},
    {literalLabel("{Cost to Date}"), {}, "JCC:CostToDate", BindType::Decimal, 8, 2},
    {literalLabel("{Change Order Cost to Date}"), {}, "JCC:ChangeOrderCostToDate", BindType::Decimal, 8, 2},
    {literalLabel("{Change Order Quantity to Date}"), {}, "JCC:ChangeOrderUnitsToDate", BindType::Decimal, 8, 4},
    {literalLabel("{Cost Code is Inactive}"), {}, "JCC:Inactive", BindType::Byte, 1},
    {literalLabel("{Subcontractor ID}"), {}, "JCC:VendorNo", BindType::ULong, 4},
    {literalLabel("{Subcontractor Name}"), {}, "APV:VendorName", BindType::String, 50},
    {literalLabel("{Subcontractor Phone}"), {}, "APV:Phone", BindType::String, 20},
    {literalLabel("{Subcontractor Email}"), {}, "APV:Email", BindType::String, 60},
    {literalLabel("{Control Account}"), {}, "JCC:ControlAccount", BindType::String, 12},
    {literalLabel("{Committed Cost}"), {}, "JCC:CommittedCosts", BindType::Decimal, 8, 2},
    {literalLabel("{Workers Comp Craft Code}"), {}, "JCC:WorkersComp", BindType::String, 8},
    {literalLabel("{Certified P/R Craft Code}"), {}, "JCC:CertifiedCraft", BindType::String, 8},
    {literalLabel("{Gen Liability Craft Code}"), {}, "JCC:Liability", BindType::String, 8},
    {literalLabel("{Union Fringe Table}"), {}, "JCC:FringeTable", BindType::UShort, 2},
    {titleLabel(kProjectManager), {}, "MOD:ProjectManager", BindType::String, 30},
    {titleLabel(kSuperintendent), {}, "MOD:Superintendent", BindType::String, 30},
    {literalLabel("{Salesman}"), {}, "JCH:Salesman", BindType::String, 30},
    {literalLabel("{Job is Active}"), {}, "JCH:Active", BindType::Byte, 1},
    {literalLabel("{Job is Closed}"), {}, "JCH:Closed", BindType::Byte, 1},
    {literalLabel("{Percent Complete}"), {}, "JCC:PercentComplete", BindType::Real, 8},
    {literalLabel("{Projected Costs}"), {}, "LineProjected", BindType::Real, 8},
    {literalLabel("{Additional Cost to Complete}"), {}, "JCC:AddlCostToCompleteReported", BindType::Decimal, 8, 2},
    {literalLabel("{Extra Anticipated Costs}"), {}, "JCC:ExtraCostReported", BindType::Decimal, 8, 2},
    {literalLabel("{Department}"), {}, "JCH:DepartmentID", BindType::String, 5},
    {literalLabel("{Burden Percent}"), {}, "JCC:PercentBurden", BindType::Decimal, 3, 2},
    {literalLabel("{Customer ID}"), {}, "JCH:CustomerID", BindType::ULong, 4},
    {literalLabel("{Customer Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{Completion Date}"), {}, "JCH:CompletionDate", BindType::Date, 4},
    {literalLabel("{Field Report Value}"), "SYS:EstimatedCompletionMethod",
     "JCC:PercentComplete,JCC:CostToCompleteReported,JCC:AddlCostToCompleteReported,JCC:ExtraCostReported", BindType::Real, 8, 0,
     kBySetting},
    {literalLabel("{Unit Burden}"), {}, "JCC:UnitBurden", BindType::Decimal, 5, 2},
    {literalLabel("{Original Subcontract}"), {}, "JCC:OriginalContract", BindType::Decimal, 8, 2},
    {literalLabel("{Retained to Date}"), {}, "JCH:Retained", BindType::Decimal, 8, 2},
    {literalLabel("{Open Retainage}"), {}, "MOD:OpenRetainage", BindType::Decimal, 6, 2},
    {literalLabel("{Sub Retainage to Date}"), {}, "MOD:SubRetainage", BindType::Decimal, 8, 2},
    {literalLabel("{Open Sub Retainage}"), {}, "MOD:OpenSubRetainage", BindType::Decimal, 8, 2},
    {literalLabel("{Billing Unit Price}"), {}, "JCC:BillingUnitPrice", BindType::Decimal, 8, 4},
};
// A row's slot is 31 plus its place in the table: "{Original Contract}" is row 1 and slot 32,
// "{Field Report Value}" is row 46 and slot 77, "{Billing Unit Price}" is row 53 and slot 84. The
// rows that never match still hold their slots, so taking out the second "{Control Account}" would
// move "{Committed Cost}" from 58 to 57 and each later row down by one. Under completion method 3,
// "{Field Report Value}" takes the third field listed, JCC:AddlCostToCompleteReported, and binds
// it as a Real, although "{Additional Cost to Complete}" binds that same field as a Decimal.
inline constexpr BindRoutine kBindJobCostAnalysisReportVariables{"BindJobCostAnalysisReportVariables", kJobCostAnalysisEntries};

// View 2: slots 32-89. The job's sums are per-row variables; the twelve cost-type totals and budgets are
// named by the cost-type captions.
inline constexpr BindEntry kJobSummaryEntries[] = {
    {literalLabel("{Original Contract}"), {}, "JCH:OriginalContract", BindType::Decimal, 8, 2},
    {literalLabel("{Current Contract}"), {}, "JCH:CurrentContract", BindType::Decimal, 8, 2},
    {literalLabel("{Billed to Date}"), {}, "JCH:Billed", BindType::Decimal, 8, 2},
    {literalLabel("{Received to Date}"), {}, "JCH:Received", BindType::Decimal, 8, 2},
    {literalLabel("{Original Budget}"), {}, "SUMOrigBdgt", BindType::Decimal, 9, 2},
    {literalLabel("{Current Budget}"), {}, "SUMCurBdgt", BindType::Decimal, 9, 2},
    {literalLabel("{Cost to Date}"), {}, "SUMCostToDate", BindType::Decimal, 9, 2},
    {costTypeLabel(kLabour, "Total ", " Costs"), {}, "TLab", BindType::Decimal, 9, 2},
    {costTypeLabel(kMaterial, "Total ", " Costs"), {}, "TMat", BindType::Decimal, 9, 2},
    {costTypeLabel(kSubcontract, "Total ", " Costs"), {}, "TSub", BindType::Decimal, 9, 2},
    {costTypeLabel(kEquipment, "Total ", " Costs"), {}, "TEqu", BindType::Decimal, 9, 2},
    {costTypeLabel(kGeneral, "Total ", " Costs"), {}, "TGen", BindType::Decimal, 9, 2},
    {costTypeLabel(kBurden, "Total ", " Costs"), {}, "TBur", BindType::Decimal, 9, 2},
    {titleLabel(kProjectManager), {}, "MOD:ProjectManager", BindType::String, 30},
    {titleLabel(kSuperintendent), {}, "MOD:Superintendent", BindType::String, 30},
    {literalLabel("{Salesman}"), {}, "JCH:Salesman", BindType::String, 30},
    {literalLabel("{Job is Active}"), {}, "JCH:Active", BindType::Byte, 1},
    {literalLabel("{Job is Closed}"), {}, "JCH:Closed", BindType::Byte, 1},
    {literalLabel("{Percent Complete}"), {}, "CalcPercentComplete", BindType::Decimal, 9, 2},
    {literalLabel("{Projected Costs}"), {}, "Projected", BindType::Decimal, 9, 2},
    {literalLabel("{Additional Cost to Complete}"), {}, "AddlCost", BindType::Decimal, 9, 2},
    {literalLabel("{Extra Anticipated Costs}"), {}, "JCC:ExtraCostReported", BindType::Decimal, 8, 2},
    {literalLabel("{Prior Years Cost}"), {}, "JCH:PriorYearsCost", BindType::Decimal, 8, 2},
    {literalLabel("{Prior Years Profit}"), {}, "JCH:PriorYearsProfit", BindType::Decimal, 8, 2},
    {literalLabel("{Prior Years Billings}"), {}, "JCH:PriorYearsBillings", BindType::Decimal, 8, 2},
    {literalLabel("{Latest Cost Estimate}"), {}, "DeterminedValue", BindType::Decimal, 9, 0},
    {literalLabel("{Department}"), {}, "JCH:DepartmentID", BindType::String, 5},
    {literalLabel("{Income Control Account}"), {}, "JCH:IncomeControl", BindType::String, 12},
    {literalLabel("{Customer ID}"), {}, "JCH:CustomerID", BindType::ULong, 4},
    {literalLabel("{Customer Name}"), {}, "ARC:CustomerName", BindType::String, 50},
    {literalLabel("{Committed Costs}"), {}, "Committed", BindType::Decimal, 9, 2},
    {costTypeLabel(kLabour, "Total ", " Budget"), {}, "BLab", BindType::Decimal, 9, 2},
    {costTypeLabel(kMaterial, "Total ", " Budget"), {}, "BMat", BindType::Decimal, 9, 2},
    {costTypeLabel(kSubcontract, "Total ", " Budget"), {}, "BSub", BindType::Decimal, 9, 2},
    {costTypeLabel(kEquipment, "Total ", " Budget"), {}, "BEqu", BindType::Decimal, 9, 2},
    {costTypeLabel(kGeneral, "Total ", " Budget"), {}, "BGen", BindType::Decimal, 9, 2},
    {costTypeLabel(kBurden, "Total ", " Budget"), {}, "BBur", BindType::Decimal, 9, 2},
    {literalLabel("{Retained to Date}"), {}, "JCH:Retained", BindType::Decimal, 8, 2},
    {literalLabel("{Open Retainage}"), {}, "MOD:OpenRetainage", BindType::Decimal, 6, 2},
    {literalLabel("{Pending Change Orders}"), {}, "MOD:PendingChangeOrders", BindType::Decimal, 8, 2},
    {literalLabel("{Billing Day of Month}"), {}, "JCH:BillingDay", BindType::Byte, 1},
    {literalLabel("{Customer Contact}"), {}, "ARC:Contact", BindType::String, 40},
    {literalLabel("{Customer Phone}"), {}, "ARC:Phone", BindType::String, 20},
    {literalLabel("{Last Invoice Date}"), {}, "ARI:InvoiceDate", BindType::Date, 4},
    {literalLabel("{Last Invoice Amount}"), {}, "ARI:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Last Invoice Number}"), {}, "ARI:InvoiceNo", BindType::String, 15},
    {literalLabel("{Last Receipt Date}"), {}, "ARR:ReceiptDate", BindType::Date, 4},
    {literalLabel("{Last Receipt Amount}"), {}, "ARR:Amount", BindType::Decimal, 8, 2},
    {literalLabel("{Certification Contract Number}"), {}, "JCH:ContractNo", BindType::String, 30},
    {literalLabel("{Customer Address 1}"), {}, "ARC:Address", BindType::String, 50},
    {literalLabel("{Customer Address 2}"), {}, "ARC:Address2", BindType::String, 50},
    {literalLabel("{Customer City}"), {}, "ARC:City", BindType::String, 30},
    {literalLabel("{Customer State}"), {}, "ARC:State", BindType::String, 2},
    {literalLabel("{Customer Zip}"), {}, "ARC:Zip", BindType::String, 10},
    {literalLabel("{Default Tax State}"), {}, "JCH:TaxState", BindType::String, 2},
    {literalLabel("{Default Tax Locality}"), {}, "JCH:TaxLocality", BindType::String, 5},
    {literalLabel("{Man Hours}"), {}, "ManHours", BindType::Decimal, 8, 2},
    {literalLabel("{Classification}"), {}, "JCH:Classification", BindType::String, 20},
};
// A display name need not mean the same here as in view 1: "{Original Budget}" binds the cost
// code's JCC:OriginalBudget there and the job's sum SUMOrigBdgt here, and view 1 spells
// "{Committed Cost}" where this view has "{Committed Costs}", so a formula moved between the two
// views may fail to match or read another value. The captioned rows sit in two blocks, costs in
// slots 39-44 and budgets in 63-68, both in the order labour, material, subcontract, equipment,
// general, burden. The same type's budget is thus 24 slots after its cost: TLab is 39 and BLab 63.
inline constexpr BindRoutine kBindJobSummaryReportVariables{"BindJobSummaryReportVariables", kJobSummaryEntries};
// clang-format on

inline constexpr const BindRoutine* kJobCostAnalysisRoutines[] = {&kBindJobHeaderVariables, &kBindJobCostAnalysisReportVariables};
// The order of the two routines fixes the numbering. With the job-header routine first, its 31
// names take slots 1-31 and the 58 summary names take 32-89; swapped, the summary names would take
// 1-58 and the header names 59-89, against the slots given above. The view 1 list has the same
// shape, and there the order also decides which row wins a repeated name: "{Completion Date}" is
// bound by the header routine at slot 22, which leaves nothing for the row at slot 76 to match.
inline constexpr const BindRoutine* kJobSummaryRoutines[] = {&kBindJobHeaderVariables, &kBindJobSummaryReportVariables};

}  // namespace kesm2::bind_catalogues
