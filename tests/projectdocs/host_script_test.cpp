// The host program runs the RFI register on the sample company from the JSON script beside this test:
// choose a job, add an RFI with two carbon copies, dump PDRFI.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HostScript, AddsAnRFIWithTwoCarbonCopiesToAJobOfTheSampleCompany) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("projectdocs-host");
  const std::string script = support::sourceFile("tests/projectdocs/add_rfi_with_copies.json");
  support::ProgramRun r = support::runProgram({host, "company", "create", "co", "--sample"}, {.cwd = dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  r = support::runProgram({host, "run", "BROWSERFI@F", "--data", "co", "--script", script}, {.cwd = dir.path()});
  EXPECT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  // Vendor 1 and customer 2 of the sample, packed as the party code and the ID in five places.
  EXPECT_NE(r.out.find("\"CarbonCopies\":\"V    1C    2\""), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("\"JobID\":\"J10001\""), std::string::npos) << r.transcript();
}

}  // namespace
