// The report-type descriptors: the lookups by name and by view code, and the view library's tree of module
// groups that they make.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/library/view_rights.h"

namespace kesm2 {
namespace {

// Comparing addresses also proves the names and codes unique: of two descriptors sharing a name,
// the lookup could return only one and the other would fail here. Blanks after a name are ignored.
TEST(ReportTypeLookup, EveryTypeIsFoundByItsNameAndItsCode) {
  std::set<int> codes;
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    EXPECT_EQ(reportTypeByName(type.name), &type) << type.name;
    EXPECT_EQ(reportTypeByName(std::string(type.name) + "   "), &type) << type.name;
    // Code 0 marks a type that has no view code, so the checks on code, records per event and
    // catalogue do not apply to it.
    if (type.viewCode == 0) continue;
    EXPECT_EQ(reportTypeByViewCode(type.viewCode), &type) << type.name;
    EXPECT_GT(type.recordsPerEvent, 0) << type.name;
    EXPECT_FALSE(type.catalogue.empty()) << type.name;
    codes.insert(type.viewCode);
  }
  EXPECT_EQ(reportTypeDescriptors().size(), 56u);
  // One descriptor has code 0, which leaves 55 of the 56. Since a set drops duplicates, reaching
  // 55 means that no two types share a code.
  EXPECT_EQ(codes.size(), 55u);
}

TEST(ReportTypeLookup, NamesMatchExactlyAndUnusedCodesFindNothing) {
  // Letter case, a leading blank, a doubled inner blank, an added or lost character and a trailing
  // tab each spoil the match. Only plain blanks at the end are forgiven.
  const std::string misses[] = {"job listing", "JOB LISTING", " Job Listing", "Job  Listing", "Job Listing.",
                                "Job Listin", "", "Job Listing\t"};
  for (const std::string& name : misses) EXPECT_EQ(reportTypeByName(name), nullptr) << "'" << name << "'";

  // 0 has to find nothing even though Subsidiary Schedule carries it, so a lookup that merely
  // compares codes would fail here. The list also takes in values outside the codes in use, such
  // as 255 and -1.
  for (int code : {0, 9, 10, 17, 18, 19, 20, 26, 27, 28, 29, 30, 46, 47, 48, 49, 71, 255, -1})
    EXPECT_EQ(reportTypeByViewCode(code), nullptr) << code;

  const ReportTypeDescriptor* schedule = reportTypeByName("Subsidiary Schedule");
  // Stops the test here, because the next lines read through the pointer.
  ASSERT_NE(schedule, nullptr);
  EXPECT_EQ(schedule->viewCode, 0);
  EXPECT_EQ(schedule->recordsPerEvent, 0);
  EXPECT_TRUE(schedule->catalogue.empty());
  // 45 lies just below the unused codes 46 to 49, and 70 just below the unused 71, so these two
  // check the edges of the ranges.
  EXPECT_EQ(reportTypeByViewCode(45)->name, "Deduction Detail");
  EXPECT_EQ(reportTypeByViewCode(70)->name, "Customer Ship-to Addresses");
}

// The view library's tree: the module groups and their report types in tree order, each with the right byte
// that guards it (-1: none) and whether the private-label edition leaves it out.
struct TreeEntry {
  // Views, not copies: the text has to outlive the entry. The literals of kTree do, and the
  // entries built in the test are used while the groups still exist.
  std::string_view group, type;
  int rightByte;
  bool notGeneric;
  // Compares the four fields, which lets the test compare two whole vectors at once.
  bool operator==(const TreeEntry&) const = default;
};
// gtest prints entries through this operator when the trees differ, for example "Job Costing / Job
// Listing 333 not generic". Without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& os, const TreeEntry& e) {
  return os << e.group << " / " << e.type << " " << e.rightByte << (e.notGeneric ? " not generic" : "");
}

// The tree laid flat, 54 rows, with the group repeated on each so that moving a type to another
// group shows as a difference. Row order counts. Types may share a right byte, as both AR Invoice
// Listing and Receipt Listing do with 207.
constexpr TreeEntry kTree[] = {
    {"General Ledger", "Transaction Report", 111, false},
    {"General Ledger", "Detail by Account", 112, false},
    {"General Ledger", "Check Registers", 113, false},
    {"General Ledger", "Chart of Accounts Listing", 114, false},
    {"General Ledger", "Trial Balance", 116, false},
    {"Accounts Payable", "Posted Invoice Analysis", 163, false},
    {"Accounts Payable", "Posted Invoice Detail", -1, false},
    {"Accounts Payable", "Invoice Payment Detail", -1, false},
    {"Accounts Payable", "Vendor Lists", 167, false},
    {"Contact Manager", "Contact Listing", -1, false},
    {"Contact Manager", "Activity Listing", -1, false},
    {"Sales Orders", "Quote Listing", -1, false},
    {"Sales Orders", "Quote Detail", -1, false},
    {"Sales Orders", "Sales Order Listing", -1, false},
    {"Sales Orders", "Sales Order Detail", -1, false},
    {"Accounts Receivable", "AR Invoice Listing", 207, false},
    {"Accounts Receivable", "AR Invoice Detail Listing", -1, false},
    {"Accounts Receivable", "Receipt Listing", 207, false},
    {"Accounts Receivable", "Job Status Reports", 209, true},
    {"Accounts Receivable", "Customer Lists", 210, false},
    {"Accounts Receivable", "Customer Ship-to Addresses", -1, false},
    {"Payroll", "Employee Listing", 256, false},
    {"Payroll", "Earnings Detail", 257, false},
    {"Payroll", "Deduction Detail", -1, false},
    {"Payroll", "Timesheet Proof Listing", 243, false},
    {"Payroll", "Timesheet Detail", 257, false},
    {"Payroll", "Federal Earnings", 255, false},
    {"Payroll", "State Earnings", 255, false},
    {"Payroll", "Local Earnings", 255, false},
    {"Payroll", "Standard Deductions", 261, false},
    {"Payroll", "Union Transactions", 286, false},
    {"Payroll", "State Setup", 424, false},
    {"Payroll", "Deduction Setup", 424, false},
    {"Payroll", "Union Fringes", 286, false},
    {"Payroll", "Union Listing", 286, false},
    {"Payroll", "Union Tables", 286, false},
    {"Job Costing", "Job Cost Analysis Report", 302, true},
    {"Job Costing", "Job Summary Report", 303, true},
    {"Job Costing", "Job Cost Detail Listing", 304, true},
    {"Job Costing", "Job Listing", 333, true},
    {"Job Costing", "Cost Code Listing", 330, true},
    {"Job Costing", "Change Order Listing", 308, true},
    {"Job Costing", "Change Order Detail", 308, true},
    {"Job Costing", "Job Billing Phases", -1, true},
    {"Equipment Costing", "Equipment Analysis Reports", 343, false},
    {"Equipment Costing", "Equipment Detail Reports", 344, false},
    {"Equipment Costing", "Equipment Listing", 345, false},
    {"Equipment Costing", "Cost Category Listing", 346, false},
    {"Equipment Costing", "Usage Log History", 347, false},
    {"Purchase Orders", "Purchase Order Listing", 376, false},
    {"Purchase Orders", "Purchase Order Detail", -1, false},
    {"Inventory", "Item Listing", 403, false},
    {"Miscellaneous", "Notes", -1, false},
    {"Utilities", "Post Log", -1, false},
};

// Flattens the groups into the shape of kTree and compares everything at once, so a missing, added
// or moved type fails as well as a wrong right. A new report type needs its row in kTree at the
// same place.
TEST(ReportTypeGroups, TheTreeListsTheGroupsAndTypesInOrderWithTheirRights) {
  std::vector<TreeEntry> tree;
  for (const ReportTypeGroup& group : reportTypeGroups())
    for (const ReportTypeRight& right : group.types)
      tree.push_back({group.caption, right.name, right.rightByte, !typeVisible(group, right, true)});
  EXPECT_EQ(tree, std::vector<TreeEntry>(std::begin(kTree), std::end(kTree)));
}

// Every report type the tree does not show belongs to the general ledger: the two reached only by name.
TEST(ReportTypeGroups, OnlyTwoTypesHaveNoNode) {
  // Built from kTree and not from the groups themselves; the test above holds the two equal.
  std::set<std::string_view> inTree;
  for (const TreeEntry& e : kTree) inTree.insert(e.type);
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    if (inTree.contains(type.name)) continue;
    EXPECT_TRUE(type.name == "Cash Disbursements" || type.name == "Subsidiary Schedule") << type.name;
    EXPECT_EQ(type.group, ModuleGroup::GeneralLedger) << type.name;
  }
}

}  // namespace
}  // namespace kesm2
