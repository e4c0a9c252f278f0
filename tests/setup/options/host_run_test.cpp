// The options hub run by the host on the sample company under a script: the equipment options opened,
// a missing account chosen from the chart, a switch ticked, OK; the activity log and the record dumped.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SetupOptionsHostRun, EquipmentOptionsFromTheHub) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("setup-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"press": "?EQ"},
    {"expect_window": "Equipment Costing Setup Options  (Kestrel Ridge Builders)"},
    {"set": "?SYS:EquipmentExpense", "value": "9999"},
    {"select": "?Browse:1", "row": 1}, {"press": "?Select"},
    {"check": "?SYS:POSTEQPR", "value": true},
    {"press": "?OK"},
    {"dump": "file", "name": "UserLog.tps"},
    {"dump": "file", "name": "Systems.tps"},
    {"press": "?CLOSE"}]})json";
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  const auto hub = out.find("Setup Equipment Costing Options");
  const auto account = out.find("Equipment Expense account changed from (            ) 1000-00-00");
  const auto ticked = out.find("Turned on 'Post Equipment Log Entries During Payroll Posting'");
  ASSERT_NE(hub, std::string::npos) << out;
  ASSERT_NE(account, std::string::npos) << out;
  ASSERT_NE(ticked, std::string::npos) << out;
  EXPECT_LT(hub, account);
  EXPECT_LT(account, ticked);
  EXPECT_NE(out.find("Setup Accounting Options EQ"), std::string::npos);
  EXPECT_NE(out.find("\"EquipmentExpense\":\"1000-00-00\""), std::string::npos);
  EXPECT_NE(out.find("\"POSTEQPR\":\"1\""), std::string::npos);
}

}  // namespace
