// The bind catalogues of the job-cost views, dumped as (slot, display name, bound name, type) per view
// code with the company's captions set, against the catalogue tables written out here as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "platform/kesdata/globals.h"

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
  std::vector<std::string> rows;
};

// clang-format off
const Catalogue kListingCatalogues[] = {
  {4,
   {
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
  {5,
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
  {6,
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
  {7,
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
  {8,
   {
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
// clang-format on

class JobBindCatalogues : public ::testing::Test {
 protected:
  void SetUp() override {
    kesdata::GLO_PROJECTMANAGERTITLE = "Project Manager";
    kesdata::GLO_SUPERINTENDENTTITLE = "Superintendent";
    kesdata::UDCOSTTYPEL = "Labor";
    kesdata::UDCOSTTYPEM = "Material";
    kesdata::UDCOSTTYPES = "Subcontract";
    kesdata::UDCOSTTYPEE = "Equipment";
    kesdata::UDCOSTTYPEG = "General";
    kesdata::UDCOSTTYPE = "Burden";
  }
  void TearDown() override {
    for (auto* g : {&kesdata::UDCOSTTYPEL, &kesdata::UDCOSTTYPEM, &kesdata::UDCOSTTYPES, &kesdata::UDCOSTTYPEE, &kesdata::UDCOSTTYPEG,
                    &kesdata::UDCOSTTYPE})
      g->clear();
    kesdata::GLO_PROJECTMANAGERTITLE.clear();
    kesdata::GLO_SUPERINTENDENTTITLE.clear();
  }
};

TEST_F(JobBindCatalogues, ListingViewsEqualTheirTables) {
  for (const Catalogue& c : kListingCatalogues) EXPECT_EQ(dump(c.viewCode), c.rows) << "view " << c.viewCode;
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
