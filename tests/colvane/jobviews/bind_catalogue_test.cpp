// The bind catalogues of the job-cost views, dumped as (slot, display name, bound name, type) per view
// code with the company's captions set, against the catalogue tables written out here as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "platform/kesdata/globals.h"
#include "tests/colvane/jobviews/job_views.h"

namespace kesm2 {
namespace {

std::string typeText(const BindEntry& e) {
  switch (e.type) {
    case BindType::String: return "text " + std::to_string(e.size);
    case BindType::Decimal: return "decimal " + std::to_string(e.size) + "/" + std::to_string(e.places);
    case BindType::Byte: return "byte";
    case BindType::Date: return "date";
    case BindType::ULong: return "unsigned 32-bit";
    case BindType::UShort: return "unsigned 16-bit";
    case BindType::Short: return "signed 16-bit";
    case BindType::Real: return "real";
    default: return "type " + std::to_string(static_cast<int>(e.type));
  }
}

std::vector<std::string> dump(int viewCode) {
  std::vector<std::string> out;
  const ReportTypeDescriptor* type = reportTypeByViewCode(viewCode);
  if (type == nullptr) return out;
  std::size_t slot = 0;
  for (const BindRoutine* routine : type->bindRoutines)
    for (const BindEntry& e : routine->entries)
      out.push_back(std::to_string(++slot) + "|" + bindDisplayName(e) + "|" + std::string(e.boundName) + "|" + typeText(e));
  return out;
}

struct Catalogue {
  int viewCode;
  bool jobHeaderFirst;             // the job-header names take slots 1-31
  std::vector<std::string> rows;  // the view's own names
};

// clang-format off
// Views 1, 2, 3, 4 and 8 begin with these.
const std::vector<std::string> kJobHeaderRows = {
      "1|{Job Number}|JCH:JobID|text 10",
      "2|{Job Name}|JCH:JobName|text 50",
      "3|{User Defined 1}|JCH:UD1|text 40",
      "4|{User Defined 2}|JCH:UD2|text 40",
      "5|{User Defined 3}|JCH:UD3|text 40",
      "6|{User Defined 4}|JCH:UD4|text 40",
      "7|{User Defined 5}|JCH:UD5|text 40",
      "8|{User Defined 6}|JCH:UD6|text 40",
      "9|{User Defined 7}|JCH:UD7|text 40",
      "10|{User Defined 8}|JCH:UD8|text 40",
      "11|{User Defined 9}|JCH:UD9|text 40",
      "12|{User Defined 10}|JCH:UD10|text 40",
      "13|{User Defined 11}|JCH:UD11|text 40",
      "14|{User Defined 12}|JCH:UD12|text 40",
      "15|{User Defined 13}|JCH:UD13|text 40",
      "16|{User Defined 14}|JCH:UD14|text 40",
      "17|{User Defined 15}|JCH:UD15|text 40",
      "18|{Square Footage 1}|JCH:SquareFootage1|decimal 5/2",
      "19|{Square Footage 2}|JCH:SquareFootage2|decimal 5/2",
      "20|{Square Footage 3}|JCH:SquareFootage3|decimal 5/2",
      "21|{Job Creation Date}|JCH:CreationDate|date",
      "22|{Completion Date}|JCH:CompletionDate|date",
      "23|{Start Date}|JCH:BeginConstDate|date",
      "24|{Contract Date}|JCH:ContractDate|date",
      "25|{Estimated Completion Date}|JCH:EstimatedCompletionDate|date",
      "26|{Substantial Completion Date}|JCH:SubstantialCompletionDate|date",
      "27|{Job Category}|MOD:Category|text 15",
      "28|{Include on Bonding Report}|JCH:PrintBonding|byte",
      "29|{Billing Type}|MOD:BillingType|text 15",
      "30|{Job Closing Date}|JCH:DateClosed|date",
      "31|{Last Date Worked}|JCH:LastDateWorked|date",
};

const Catalogue kListingCatalogues[] = {
  {4, true,
   {
      "32|{Address}|JCH:Address|text 50",
      "33|{Address 2}|JCH:Address2|text 50",
      "34|{City}|JCH:City|text 30",
      "35|{State}|JCH:State|text 2",
      "36|{Zip}|JCH:Zip|text 10",
      "37|{Province}|JCH:Province|text 30",
      "38|{Country}|JCH:Country|text 30",
      "39|{Phone}|JCH:Phone|text 20",
      "40|{Fax}|JCH:Fax|text 20",
      "41|{Project Manager}|MOD:ProjectManager|text 30",
      "42|{Superintendent}|MOD:Superintendent|text 30",
      "43|{Salesman}|JCH:Salesman|text 30",
      "44|{Customer ID}|JCH:CustomerID|unsigned 32-bit",
      "45|{Income Control Account}|JCH:IncomeControl|text 12",
      "46|{Classification}|JCH:Classification|text 20",
      "47|{Job is Active}|JCH:Active|byte",
      "48|{Job is Closed}|JCH:Closed|byte",
      "49|{Certified Job}|JCH:CertifiedJob|byte",
      "50|{Department}|JCH:DepartmentID|text 5",
      "51|{Customer Contact}|JCH:CustomerContact|text 20",
      "52|{Customer Name}|ARC:CustomerName|text 50",
      "53|{Contract Number}|JCH:ContractNo|text 30",
      "54|{Contract Amount}|JCH:CurrentContract|decimal 8/2",
      "55|{Architect Name}|JCH:ArchitectName|text 50",
      "56|{Tagged for Closing}|JCH:TagForClose|byte",
      "57|{Billed to Date}|JCH:Billed|decimal 8/2",
      "58|{County}|JCH:County|text 20",
      "59|{Retained to Date}|JCH:Retained|decimal 8/2",
      "60|{Open Retainage}|MOD:OpenRetainage|decimal 6/2",
      "61|{Received to Date}|JCH:Received|decimal 8/2",
      "62|{Billing Frequency}|JCH:BillingFrequency|byte",
      "63|{Billing Day}|JCH:BillingDay|byte",
      "64|{Last Billing Date}|JCH:LastBillingDate|date",
      "65|{Tax Code}|JCH:TaxCode|text 10",
      "66|{Default PO Number}|JCH:DefaultPONumber|text 15",
      "67|{Default Tax Rate}|JCH:APTaxRate|decimal 4/4",
   }},
  {5, false,
   {
      "1|{Cost Code}|JCD:CostCode|text 10",
      "2|{Description}|JCD:Description|text 100",
      "3|{Default Workers Comp}|JCD:WCompCraft|text 8",
      "4|{Default Gen Liability}|JCD:LBID|text 8",
      "5|{Default Certified Craft}|JCD:CertCraft|text 8",
      "6|{Material Unit}|JCD:MaterialUnit|text 5",
      "7|{Labor Control Account}|JCD:LaborControl|text 12",
      "8|{Material Control Account}|JCD:MaterialControl|text 12",
      "9|{Subcontract Control Account}|JCD:SubcontractControl|text 12",
      "10|{Equipment Control Account}|JCD:EquipmentControl|text 12",
      "11|{General Control Account}|JCD:GeneralControl|text 12",
      "12|{Burden Control Account}|JCD:BurdenControl|text 12",
      "13|{Labor Burden Percent}|JCD:LaborBurden|real",
      "14|{Material Burden Percent}|JCD:MaterialBurden|real",
      "15|{Subcontract Burden Percent}|JCD:SubcontractBurden|real",
      "16|{Equipment Burden Percent}|JCD:EquipmentBurden|real",
      "17|{General Burden Percent}|JCD:GeneralBurden|real",
   }},
  {6, false,
   {
      "1|{Job Number}|JCCOH:JobID|text 10",
      "2|{Job Name}|JCH:JobName|text 50",
      "3|{Change Order ID}|JCCOH:ChangeOrderID|text 10",
      "4|{Status}|JCCOH:Status|text 8",
      "5|{Description}|JCCOH:Description|text 60",
      "6|{Origination Date}|JCCOH:OriginationDate|date",
      "7|{Submitted Date}|JCCOH:AEDate|date",
      "8|{Response Needed Date}|JCCOH:ResponseNeededDate|date",
      "9|{Response Received Date}|JCCOH:ResponseRecvdDate|date",
      "10|{Requested Amount}|JCCOH:RequestedAmt|decimal 8/2",
      "11|{Requested Delay}|JCCOH:RequestedTime|decimal 2/0",
      "12|{Approved Amount}|JCCOH:ApprovedAmt|decimal 8/2",
      "13|{Approved Delay}|JCCOH:ApprovedTime|decimal 2/0",
      "14|{Budget Change}|JCCOH:BudgetAmt|decimal 8/2",
      "15|{Department}|JCH:DepartmentID|text 5",
      "16|{Job is Active}|JCH:Active|byte",
      "17|{Job is Closed}|JCH:Closed|byte",
      "18|{Detailed Description}|JCCOH:Memo|text 2000",
   }},
  {7, false,
   {
      "1|{Job Number}|JCCOH:JobID|text 10",
      "2|{Job Name}|JCH:JobName|text 50",
      "3|{Change Order ID}|JCCOH:ChangeOrderID|text 10",
      "4|{Status}|JCCOH:Status|text 8",
      "5|{Description}|JCCOH:Description|text 60",
      "6|{Origination Date}|JCCOH:OriginationDate|date",
      "7|{Submitted Date}|JCCOH:AEDate|date",
      "8|{Response Needed Date}|JCCOH:ResponseNeededDate|date",
      "9|{Response Received Date}|JCCOH:ResponseRecvdDate|date",
      "10|{Requested Amount}|JCCOH:RequestedAmt|decimal 8/2",
      "11|{Requested Delay}|JCCOH:RequestedTime|decimal 2/0",
      "12|{Approved Amount}|JCCOH:ApprovedAmt|decimal 8/2",
      "13|{Approved Delay}|JCCOH:ApprovedTime|decimal 2/0",
      "14|{Budget Change}|JCCOH:BudgetAmt|decimal 8/2",
      "15|{Cost Code}|JCCOD:CostCode|text 14",
      "16|{Change Amount}|JCCOD:BudgetRevisionAmt|decimal 8/2",
      "17|{Change Quantity}|JCCOD:QuantityRevisionAmt|decimal 8/2",
      "18|{Unit Name}|JCCOD:UnitName|text 8",
      "19|{Sub Submit Date}|JCCOD:SubmitDate|date",
      "20|{Sub Response Date}|JCCOD:ResponseDate|date",
      "21|{Sub Accepted Date}|JCCOD:AcceptDate|date",
      "22|{Department}|JCH:DepartmentID|text 5",
      "23|{Job is Active}|JCH:Active|byte",
      "24|{Job is Closed}|JCH:Closed|byte",
      "25|{Variance Reason}|JCCOD:VarianceReason|text 30",
      "26|{Detailed Description}|JCCOD:Specs|text 1000",
   }},
  {8, true,
   {
      "32|{Job Number}|JCH:JobID|text 10",
      "33|{Job Name}|JCH:JobName|text 50",
      "34|{Customer ID}|JCH:CustomerID|unsigned 32-bit",
      "35|{Customer Name}|ARC:CustomerName|text 50",
      "36|{Original Contract}|JCH:OriginalContract|decimal 8/2",
      "37|{Current Contract}|JCH:CurrentContract|decimal 8/2",
      "38|{Billed to Date}|JCH:Billed|decimal 8/2",
      "39|{Received to Date}|JCH:Received|decimal 8/2",
      "40|{Phase Number}|JCP:PhaseNumber|text 10",
      "41|{Contract Amount}|JCP:ContractAmount|decimal 8/2",
      "42|{Estimated Quantity}|JCP:EstimatedQuantity|decimal 8/2",
      "43|{Phase Description}|JCP:Description|text 30",
      "44|{Unit Name}|JCP:UnitName|text 5",
      "45|{Unit Price}|JCP:UnitPrice|decimal 8/4",
      "46|{Current Billed}|JCP:CurrentBilled|decimal 8/2",
      "47|{Current Stored Material}|JCP:CurrentStoredMaterial|decimal 8/2",
      "48|{Current Retainage}|JCP:CurrentRetainage|decimal 8/2",
      "49|{Current Quantity}|JCP:CurrentQuantity|decimal 8/2",
      "50|{Pending Billed}|JCP:PendingBilled|decimal 8/2",
      "51|{Pending Stored Material}|JCP:PendingStoredMaterial|decimal 8/2",
      "52|{Pending Retainage}|JCP:PendingRetainage|decimal 8/2",
      "53|{Pending Quantity}|JCP:PendingQuantity|decimal 8/2",
      "54|{Prior Billed}|JCP:PriorBilled|decimal 8/2",
      "55|{Prior Stored Material}|JCP:PriorStoredMaterials|decimal 8/2",
      "56|{Prior Retainage}|JCP:PriorRetainage|decimal 8/2",
      "57|{Prior Quantity}|JCP:PriorQuantity|decimal 8/2",
      "58|{Project Manager}|MOD:ProjectManager|text 30",
      "59|{Superintendent}|MOD:Superintendent|text 30",
      "60|{Salesman}|JCH:Salesman|text 30",
      "61|{Job is Active}|JCH:Active|byte",
      "62|{Job is Closed}|JCH:Closed|byte",
      "63|{Retained to Date}|JCH:Retained|decimal 8/2",
      "64|{Open Retainage}|MOD:OpenRetainage|decimal 6/2",
      "65|{Billing Type}|JCH:BillingType|text 1",
   }},
};
// View 1 names, at slot 69, the projected cost its column shows (the line's JCCALC figure), so that a
// filter and the column of that name agree; slot 77 lists the fields the completion method chooses from.
const Catalogue kCostCatalogues[] = {
  {1, true,
   {
      "32|{Original Contract}|JCH:OriginalContract|decimal 8/2",
      "33|{Current Contract}|JCH:CurrentContract|decimal 8/2",
      "34|{Original Budget}|JCC:OriginalBudget|decimal 8/2",
      "35|{Change Orders}|JCC:ChangeOrders|decimal 8/2",
      "36|{Current Budget}|JCC:CurrentBudget|decimal 8/2",
      "37|{Billed to Date}|JCH:Billed|decimal 8/2",
      "38|{Received to Date}|JCH:Received|decimal 8/2",
      "39|{Cost Code}|JCC:EntryMask|text 14",
      "40|{Cost Type}|JCC:CostType|text 1",
      "41|{Group Code}|JCC:GroupCode|text 3",
      "42|{Cost Code Description}|JCC:Description|text 100",
      "43|{Control Account}|JCC:ControlAccount|text 12",
      "44|{Unit of Measure}|JCC:UnitName|text 8",
      "45|{Original Estimated Quantity}|JCC:OriginalUnitBudget|decimal 8/4",
      "46|{Change Order Quantity}|JCC:ChangeOrderUnits|decimal 8/4",
      "47|{Current Estimated Quantity}|JCC:CurrentUnitBudget|decimal 8/4",
      "48|{Quantity to Date}|JCC:UnitsToDate|decimal 8/4",
      "49|{Cost to Date}|JCC:CostToDate|decimal 8/2",
      "50|{Change Order Cost to Date}|JCC:ChangeOrderCostToDate|decimal 8/2",
      "51|{Change Order Quantity to Date}|JCC:ChangeOrderUnitsToDate|decimal 8/4",
      "52|{Cost Code is Inactive}|JCC:Inactive|byte",
      "53|{Subcontractor ID}|JCC:VendorNo|unsigned 32-bit",
      "54|{Subcontractor Name}|APV:VendorName|text 50",
      "55|{Subcontractor Phone}|APV:Phone|text 20",
      "56|{Subcontractor Email}|APV:Email|text 60",
      "57|{Control Account}|JCC:ControlAccount|text 12",
      "58|{Committed Cost}|JCC:CommittedCosts|decimal 8/2",
      "59|{Workers Comp Craft Code}|JCC:WorkersComp|text 8",
      "60|{Certified P/R Craft Code}|JCC:CertifiedCraft|text 8",
      "61|{Gen Liability Craft Code}|JCC:Liability|text 8",
      "62|{Union Fringe Table}|JCC:FringeTable|unsigned 16-bit",
      "63|{Project Manager}|MOD:ProjectManager|text 30",
      "64|{Superintendent}|MOD:Superintendent|text 30",
      "65|{Salesman}|JCH:Salesman|text 30",
      "66|{Job is Active}|JCH:Active|byte",
      "67|{Job is Closed}|JCH:Closed|byte",
      "68|{Percent Complete}|JCC:PercentComplete|real",
      "69|{Projected Costs}|LineProjected|real",
      "70|{Additional Cost to Complete}|JCC:AddlCostToCompleteReported|decimal 8/2",
      "71|{Extra Anticipated Costs}|JCC:ExtraCostReported|decimal 8/2",
      "72|{Department}|JCH:DepartmentID|text 5",
      "73|{Burden Percent}|JCC:PercentBurden|decimal 3/2",
      "74|{Customer ID}|JCH:CustomerID|unsigned 32-bit",
      "75|{Customer Name}|ARC:CustomerName|text 50",
      "76|{Completion Date}|JCH:CompletionDate|date",
      "77|{Field Report Value}|JCC:PercentComplete,JCC:CostToCompleteReported,JCC:AddlCostToCompleteReported,JCC:ExtraCostReported|real",
      "78|{Unit Burden}|JCC:UnitBurden|decimal 5/2",
      "79|{Original Subcontract}|JCC:OriginalContract|decimal 8/2",
      "80|{Retained to Date}|JCH:Retained|decimal 8/2",
      "81|{Open Retainage}|MOD:OpenRetainage|decimal 6/2",
      "82|{Sub Retainage to Date}|MOD:SubRetainage|decimal 8/2",
      "83|{Open Sub Retainage}|MOD:OpenSubRetainage|decimal 8/2",
      "84|{Billing Unit Price}|JCC:BillingUnitPrice|decimal 8/4",
   }},
  {2, true,
   {
      "32|{Original Contract}|JCH:OriginalContract|decimal 8/2",
      "33|{Current Contract}|JCH:CurrentContract|decimal 8/2",
      "34|{Billed to Date}|JCH:Billed|decimal 8/2",
      "35|{Received to Date}|JCH:Received|decimal 8/2",
      "36|{Original Budget}|SUMOrigBdgt|decimal 9/2",
      "37|{Current Budget}|SUMCurBdgt|decimal 9/2",
      "38|{Cost to Date}|SUMCostToDate|decimal 9/2",
      "39|{Total Labor Costs}|TLab|decimal 9/2",
      "40|{Total Material Costs}|TMat|decimal 9/2",
      "41|{Total Subcontract Costs}|TSub|decimal 9/2",
      "42|{Total Equipment Costs}|TEqu|decimal 9/2",
      "43|{Total General Costs}|TGen|decimal 9/2",
      "44|{Total Burden Costs}|TBur|decimal 9/2",
      "45|{Project Manager}|MOD:ProjectManager|text 30",
      "46|{Superintendent}|MOD:Superintendent|text 30",
      "47|{Salesman}|JCH:Salesman|text 30",
      "48|{Job is Active}|JCH:Active|byte",
      "49|{Job is Closed}|JCH:Closed|byte",
      "50|{Percent Complete}|CalcPercentComplete|decimal 9/2",
      "51|{Projected Costs}|Projected|decimal 9/2",
      "52|{Additional Cost to Complete}|AddlCost|decimal 9/2",
      "53|{Extra Anticipated Costs}|JCC:ExtraCostReported|decimal 8/2",
      "54|{Prior Years Cost}|JCH:PriorYearsCost|decimal 8/2",
      "55|{Prior Years Profit}|JCH:PriorYearsProfit|decimal 8/2",
      "56|{Prior Years Billings}|JCH:PriorYearsBillings|decimal 8/2",
      "57|{Latest Cost Estimate}|DeterminedValue|decimal 9/0",
      "58|{Department}|JCH:DepartmentID|text 5",
      "59|{Income Control Account}|JCH:IncomeControl|text 12",
      "60|{Customer ID}|JCH:CustomerID|unsigned 32-bit",
      "61|{Customer Name}|ARC:CustomerName|text 50",
      "62|{Committed Costs}|Committed|decimal 9/2",
      "63|{Total Labor Budget}|BLab|decimal 9/2",
      "64|{Total Material Budget}|BMat|decimal 9/2",
      "65|{Total Subcontract Budget}|BSub|decimal 9/2",
      "66|{Total Equipment Budget}|BEqu|decimal 9/2",
      "67|{Total General Budget}|BGen|decimal 9/2",
      "68|{Total Burden Budget}|BBur|decimal 9/2",
      "69|{Retained to Date}|JCH:Retained|decimal 8/2",
      "70|{Open Retainage}|MOD:OpenRetainage|decimal 6/2",
      "71|{Pending Change Orders}|MOD:PendingChangeOrders|decimal 8/2",
      "72|{Billing Day of Month}|JCH:BillingDay|byte",
      "73|{Customer Contact}|ARC:Contact|text 40",
      "74|{Customer Phone}|ARC:Phone|text 20",
      "75|{Last Invoice Date}|ARI:InvoiceDate|date",
      "76|{Last Invoice Amount}|ARI:Amount|decimal 8/2",
      "77|{Last Invoice Number}|ARI:InvoiceNo|text 15",
      "78|{Last Receipt Date}|ARR:ReceiptDate|date",
      "79|{Last Receipt Amount}|ARR:Amount|decimal 8/2",
      "80|{Certification Contract Number}|JCH:ContractNo|text 30",
      "81|{Customer Address 1}|ARC:Address|text 50",
      "82|{Customer Address 2}|ARC:Address2|text 50",
      "83|{Customer City}|ARC:City|text 30",
      "84|{Customer State}|ARC:State|text 2",
      "85|{Customer Zip}|ARC:Zip|text 10",
      "86|{Default Tax State}|JCH:TaxState|text 2",
      "87|{Default Tax Locality}|JCH:TaxLocality|text 5",
      "88|{Man Hours}|ManHours|decimal 8/2",
      "89|{Classification}|JCH:Classification|text 20",
   }},
  // The sign (64) is bound without a search; the subcontractor's names are the cost line's, as the
  // view's columns show them.
  {3, true,
   {
      "32|{Cost Code}|Str14|text 14",
      "33|{Cost Type}|JCC:CostType|text 1",
      "34|{Group Code}|JCC:GroupCode|text 3",
      "35|{Cost Code Description}|Str30|text 30",
      "36|{Change Order}|Str10|text 10",
      "37|{Cost Code is Inactive}|JCC:Inactive|byte",
      "38|{Subcontractor ID}|JCC:VendorNo|unsigned 32-bit",
      "39|{Subcontractor Name}|SubcontractorName|text 50",
      "40|{Subcontractor Phone}|SubcontractorPhone|text 20",
      "41|{Subcontractor Email}|SubcontractorEmail|text 60",
      "42|{Transaction Date}|GLT:TransDate|date",
      "43|{Fiscal Period}|GLT:FiscalPeriod|decimal 2/0",
      "44|{Fiscal Period Label}|GLT:FiscalPeriodLabel|text 5",
      "45|{Journal ID}|GLT:JournalID|text 3",
      "46|{Journal Number}|GLT:JournalNo|decimal 4/0",
      "47|{Line Number}|GLT:LineNo|decimal 3/0",
      "48|{Description}|GLT:Description|text 60",
      "49|{Quantity}|GLT:SubsidiaryQuantity|decimal 8/2",
      "50|{Unit Name}|GLT:SubsidiaryUnit|text 10",
      "51|{Amount}|GLT:Amount|decimal 8/2",
      "52|{Debit/Credit}|GLT:CreditDebit|text 1",
      "53|{Job is Active}|JCH:Active|byte",
      "54|{Job is Closed}|JCH:Closed|byte",
      "55|{Detailed Description}|GLDescDetail|text 50",
      "56|{Customer ID}|GLT:CustomerID|unsigned 32-bit",
      "57|{Employee ID}|GLT:EmployeeID|unsigned 32-bit",
      "58|{Vendor ID}|GLT:VendorID|unsigned 32-bit",
      "59|{Department}|JCH:DepartmentID|text 5",
      "60|{Customer Name}|ARC:CustomerName|text 50",
      "61|{Employee Name}|PRE:FullName|text 50",
      "62|{Vendor Name}|APV:VendorName|text 50",
      "63|{Vendor Phone}|APV:Phone|text 20",
      "64||CDsign|signed 16-bit",
      "65|{Billed}|GLT:Billed|byte",
      "66|{AR Invoice Date}|ARI:InvoiceDate|date",
      "67|{AR Invoice Number}|ARI:InvoiceNo|text 15",
      "68|{AR Invoice Pay Flag}|ARI:PayStatusFlag|text 1",
      "69|{AP Invoice Number}|API:InvoiceNo|text 30",
      "70|{PO Number}|API:PurchaseOrderID|text 15",
      "71|{Posting Date}|GLT:PostingDate|date",
      "72|{Current Budget}|JCC:CurrentBudget|decimal 8/2",
      "73|{Current Quantity Budget}|JCC:CurrentUnitBudget|decimal 8/4",
      "74|{Original Budget}|JCC:OriginalBudget|decimal 8/2",
      "75|{Billing Unit Price}|JCC:BillingUnitPrice|decimal 8/4",
   }},
};
// clang-format on

std::vector<std::string> expected(const Catalogue& c) {
  std::vector<std::string> rows = c.jobHeaderFirst ? kJobHeaderRows : std::vector<std::string>{};
  rows.insert(rows.end(), c.rows.begin(), c.rows.end());
  return rows;
}

class JobBindCatalogues : public ::testing::Test {
 protected:
  void SetUp() override { testing::setJobCaptions(); }
  void TearDown() override { testing::clearJobCaptions(); }
};

TEST_F(JobBindCatalogues, ListingViewsEqualTheirTables) {
  for (const Catalogue& c : kListingCatalogues) EXPECT_EQ(dump(c.viewCode), expected(c)) << "view " << c.viewCode;
}

TEST_F(JobBindCatalogues, CostViewsEqualTheirTables) {
  for (const Catalogue& c : kCostCatalogues) EXPECT_EQ(dump(c.viewCode), expected(c)) << "view " << c.viewCode;
}

TEST_F(JobBindCatalogues, CaptionNamesFollowTheCurrentCaption) {
  // A blank title is the two braces; a blank cost-type caption leaves " Control Account" in braces.
  kesdata::GLO_PROJECTMANAGERTITLE.clear();
  kesdata::UDCOSTTYPEL = "Crew  ";
  const std::vector<std::string> four = dump(4);
  const std::vector<std::string> five = dump(5);
  EXPECT_EQ(four.at(40), "41|{}|MOD:ProjectManager|text 30");
  EXPECT_EQ(five.at(6), "7|{Crew Control Account}|JCD:LaborControl|text 12");
  kesdata::UDCOSTTYPEM.clear();
  EXPECT_EQ(dump(5).at(7), "8|{ Control Account}|JCD:MaterialControl|text 12");
}

}  // namespace
}  // namespace kesm2
