// The report-type descriptors: the lookups by name and by view code, and their agreement with the view
// library's tree of module groups.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/library/view_rights.h"

namespace kesm2 {
namespace {

TEST(ReportTypeLookup, EveryTypeIsFoundByItsNameAndItsCode) {
  std::set<int> codes;
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    EXPECT_EQ(reportTypeByName(type.name), &type) << type.name;
    EXPECT_EQ(reportTypeByName(std::string(type.name) + "   "), &type) << type.name;
    if (type.viewCode == 0) continue;
    EXPECT_EQ(reportTypeByViewCode(type.viewCode), &type) << type.name;
    EXPECT_GT(type.recordsPerEvent, 0) << type.name;
    EXPECT_FALSE(type.catalogue.empty()) << type.name;
    codes.insert(type.viewCode);
  }
  EXPECT_EQ(reportTypeDescriptors().size(), 56u);
  EXPECT_EQ(codes.size(), 55u);
}

TEST(ReportTypeLookup, NamesMatchExactlyAndUnusedCodesFindNothing) {
  const std::string misses[] = {"job listing", "JOB LISTING", " Job Listing", "Job  Listing", "Job Listing.",
                                "Job Listin", "", "Job Listing\t"};
  for (const std::string& name : misses) EXPECT_EQ(reportTypeByName(name), nullptr) << "'" << name << "'";

  for (int code : {0, 9, 10, 17, 18, 19, 20, 26, 27, 28, 29, 30, 46, 47, 48, 49, 71, 255, -1})
    EXPECT_EQ(reportTypeByViewCode(code), nullptr) << code;

  const ReportTypeDescriptor* schedule = reportTypeByName("Subsidiary Schedule");
  ASSERT_NE(schedule, nullptr);
  EXPECT_EQ(schedule->viewCode, 0);
  EXPECT_EQ(schedule->recordsPerEvent, 0);
  EXPECT_TRUE(schedule->catalogue.empty());
  EXPECT_EQ(reportTypeByViewCode(45)->name, "Deduction Detail");
  EXPECT_EQ(reportTypeByViewCode(70)->name, "Customer Ship-to Addresses");
}

// The tree of the view library and the descriptors name the same report types in the same groups; the two
// types without a tree node belong to the general ledger.
TEST(ReportTypeGroups, AgreeWithTheViewLibraryTree) {
  std::set<std::string_view> inTree;
  for (const ReportTypeGroup& group : reportTypeGroups()) {
    for (const ReportTypeRight& right : group.types) {
      const ReportTypeDescriptor* type = reportTypeByName(right.name);
      ASSERT_NE(type, nullptr) << right.name << " is in the tree but has no descriptor";
      EXPECT_EQ(moduleGroupCaption(type->group), group.caption) << right.name;
      inTree.insert(right.name);
    }
  }
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    if (inTree.contains(type.name)) continue;
    EXPECT_TRUE(type.name == "Cash Disbursements" || type.name == "Subsidiary Schedule") << type.name;
    EXPECT_EQ(type.group, ModuleGroup::GeneralLedger) << type.name;
  }
  EXPECT_EQ(inTree.size(), 54u);
}

}  // namespace
}  // namespace kesm2
