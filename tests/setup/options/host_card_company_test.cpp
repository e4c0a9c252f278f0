// The card-processing options run by the host on the sample company under a script: the hub's row, the
// card system's row, and the typed password in neither the transcript nor the dumped record.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(CardCompanyHostRun, MercuryPasswordFromTheHub) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("cc-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"press": "?CC"},
    {"expect_window": "Credit Card Setup Options  (Kestrel Ridge Builders)"},
    {"press": "?SYS:CREDITCARDSYSTEM:3"},
    {"set": "?LOC:USERPASSWORD", "value": "Zq7-mercury"},
    {"dump": "window"},
    {"press": "?OK"},
    {"dump": "file", "name": "Systems.tps"},
    {"dump": "file", "name": "UserLog.tps"},
    {"press": "?CLOSE"}]})json";
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--script", script},
                                                      {.environment = {"INIPATH=" + temp.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  EXPECT_EQ(out.find("Zq7"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("value":"********")"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("CREDITCARDSYSTEM":"1")"), std::string::npos) << out;
  const auto hub = out.find("Setup Credit Card Options");
  const auto system = out.find("Credit Card System set to 'Mercury Payment Systems (Using DSI Client)'");
  ASSERT_NE(hub, std::string::npos) << out;
  ASSERT_NE(system, std::string::npos) << out;
  EXPECT_LT(hub, system);
}

}  // namespace
