// The generic job browse run by the host program itself: "kesm2 run BROWSEJCHEADER --data DIR --script S".
// Needs the host built beside the tests (a full build); skipped when it is not there.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/files.h"
#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

using support::runProgram;

TEST(HostRun, GenericJobBrowseSelectsARecordFromAScript) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("host-browse");
  support::ProgramRun r = runProgram({host, "company", "create", dir / "co", "--sample"});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  support::writeFile(dir / "select.json", R"({"globals": {"GLOBALREQUEST": 4},
    "steps": [{"expect_window": "Browse the JCHeader File"},
              {"expect": {"control": "?Select", "hidden": false}},
              {"select": "?Browse:1", "row": 2}, {"press": "?Select"}]})");
  r = runProgram({host, "run", "BROWSEJCHEADER", "--data", dir / "co", "--user", "ADM", "--script", dir / "select.json"});
  EXPECT_EQ(r.exitCode, 0) << r.transcript();
  EXPECT_NE(r.out.find(R"("end":"success")"), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find(R"("window":"close")"), std::string::npos) << r.transcript();
}

// Without a script the terminal is the operator: commands typed on standard input drive the window, a
// command that does not fit is explained and asked again.
TEST(HostRun, InteractiveOperatorThroughAPipe) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("host-tty");
  support::ProgramRun r = runProgram({host, "company", "create", dir / "co", "--sample"});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  r = runProgram({host, "run", "BROWSEJCHEADER@F", "--data", dir / "co", "--user", "ADM"},
                 {.input = "press ?Nothing\nselect ?Browse:1 2\npress ?Close\n"});
  // The run went on to the end, but a command did not fit: not a success.
  EXPECT_EQ(r.exitCode, 1) << r.transcript();
  EXPECT_NE(r.out.find("Browse the JCHeader File"), std::string::npos) << r.transcript();
  EXPECT_NE(r.err.find("?Nothing"), std::string::npos) << r.transcript();  // explained, then asked again
  EXPECT_NE(r.out.find(R"("step":3,"verb":"press")"), std::string::npos) << r.transcript();  // ?Close was taken
  EXPECT_NE(r.out.find(R"("end":"failed")"), std::string::npos) << r.transcript();
}

// A file dump reads the data set without disturbing the browse; a step that does not fit fails the run
// with a message naming it.
TEST(HostRun, FileDumpAndABadStep) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("host-dump");
  support::ProgramRun r = runProgram({host, "company", "create", dir / "co", "--sample"});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  support::writeFile(dir / "dump.json", R"({"globals": {"GLOBALREQUEST": 4},
    "steps": [{"dump": "file", "name": "CRHeader.tps"}, {"select": "?Browse:1", "row": 2}, {"press": "?Select"}]})");
  r = runProgram({host, "run", "BROWSEJCHEADER@F", "--data", dir / "co", "--user", "ADM", "--script", dir / "dump.json"});
  EXPECT_EQ(r.exitCode, 0) << r.transcript();
  EXPECT_NE(r.out.find(R"("ReportTitle":"Active Jobs")"), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find(R"("end":"success")"), std::string::npos) << r.transcript();

  support::writeFile(dir / "bad.json", R"({"globals": {"GLOBALREQUEST": 4}, "steps": [{"press": "?NoSuchButton"}]})");
  r = runProgram({host, "run", "BROWSEJCHEADER@F", "--data", dir / "co", "--user", "ADM", "--script", dir / "bad.json"});
  EXPECT_EQ(r.exitCode, 1) << r.transcript();
  EXPECT_NE(r.out.find("?NoSuchButton"), std::string::npos) << r.transcript();
}

}  // namespace
