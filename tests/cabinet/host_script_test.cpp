// The host program runs the settings window on the sample company: with "FCSetup" a changed sort is
// written to the user's row at Close; a second run, without the hand-over, dumps the row.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HostScript, TheHandOverWritesTheChangedSortAndTheRowCanBeDumped) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("cabinet-host");
  support::ProgramRun r = support::runProgram({host, "company", "create", "co", "--sample"}, {.cwd = dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  r = support::runProgram({host, "run", "FILECABINETSETTINGS@F", "--data", "co", "--script",
                           support::sourceFile("tests/cabinet/settings_fcsetup.json")},
                          {.cwd = dir.path()});
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  r = support::runProgram({host, "run", "FILECABINETSETTINGS@F", "--data", "co", "--script",
                           support::sourceFile("tests/cabinet/settings_dump.json")},
                          {.cwd = dir.path()});
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("\"Report\":\"File Cabinet Settings ADM\""), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("\"CabinetJobSort\":\"1\""), std::string::npos) << r.transcript();
  // Bytes 170-175, the include and show choices, lie in the ledger's JobTo field: the sample's workstation
  // default "111110" with the notes (175) checked.
  EXPECT_NE(r.out.find(R"("JobTo":"    \u0001\u0001\u0001\u0001\u0001\u0001")"), std::string::npos) << r.transcript();
}

}  // namespace
