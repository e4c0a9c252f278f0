// The host program prints a range of RFIs through the print limits: an RFI is added to the sample
// company through the register's script, then the limits window selects it and prints it to the previewer.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(RFIHost, TheLimitsWindowPrintsTheChosenRangeToThePreview) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("projectdocs-rfi-host");
  support::ProgramRun r = support::runProgram({host, "company", "create", "co", "--sample"}, {.cwd = dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  r = support::runProgram(
      {host, "run", "BROWSERFI@F", "--data", "co", "--script", support::sourceFile("tests/projectdocs/add_rfi_with_copies.json")},
      {.cwd = dir.path()});
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  r = support::runProgram(
      {host, "run", "LIMITPRINTRFIS@F", "--data", "co", "--script", support::sourceFile("tests/projectdocs/rfi_print_range.json")},
      {.cwd = dir.path()});
  EXPECT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("\"Report\":\"Generate RFIs\""), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("\"SelectedPONumbers\":\"1\""), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("\"POFrom\":\"RFI-1\""), std::string::npos) << r.transcript();
}

}  // namespace
