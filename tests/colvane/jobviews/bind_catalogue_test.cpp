// The bind catalogues of the job-cost views, dumped as (slot, display name, bound name, type) per view
// code with the company's captions set, equal the table kept beside this test (job_bindings.txt).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "platform/kesdata/globals.h"
#include "tests/colvane/bindings/bind_table_dump.h"
#include "tests/colvane/jobviews/job_views.h"

#ifndef KESM2_JOBVIEWS_TEST_DIR
#define KESM2_JOBVIEWS_TEST_DIR "."
#endif

namespace kesm2 {
namespace {

std::vector<std::string> dump(int viewCode) {
  std::vector<std::string> out;
  const ReportTypeDescriptor* type = reportTypeByViewCode(viewCode);
  if (type == nullptr) return out;
  std::size_t slot = 0;
  for (const BindRoutine* routine : type->bindRoutines)
    for (const BindEntry& e : routine->entries)
      out.push_back(std::to_string(++slot) + "|" + bindDisplayName(e) + "|" + std::string(e.boundName) + "|" + testing::bindTypeText(e));
  return out;
}

// The table kept beside this test, by view code in the file's order.
std::vector<std::pair<int, std::vector<std::string>>> tables() {
  std::vector<std::pair<int, std::vector<std::string>>> out;
  std::ifstream file(std::string(KESM2_JOBVIEWS_TEST_DIR) + "/job_bindings.txt");
  EXPECT_TRUE(file) << "job_bindings.txt";
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.find('|');
    const int code = std::stoi(line.substr(0, bar));
    if (out.empty() || out.back().first != code) out.push_back({code, {}});
    out.back().second.push_back(line.substr(bar + 1));
  }
  return out;
}

class JobBindCatalogues : public ::testing::Test {
 protected:
  void SetUp() override { testing::setJobCaptions(); }
  void TearDown() override { testing::clearJobCaptions(); }
};

TEST_F(JobBindCatalogues, ViewsEqualTheTable) {
  const auto expected = tables();
  std::vector<int> codes;
  for (const auto& [code, rows] : expected) {
    codes.push_back(code);
    EXPECT_EQ(dump(code), rows) << "view " << code;
  }
  EXPECT_EQ(codes, (std::vector<int>{4, 5, 6, 7, 8, 1, 2, 3}));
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
