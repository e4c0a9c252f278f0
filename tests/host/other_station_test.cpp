// Two stations of one company, each the host program in a process of its own: while a person sits at a
// window of one, the other adds a record; what the person opens next shows it.
#include <filesystem>
#include <string>

#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

// The rows of the first list of a window dump.
nlohmann::json listRows(const nlohmann::json& window) {
  for (const nlohmann::json& c : window.value("controls", nlohmann::json::array()))
    if (c.contains("rows")) return c["rows"];
  return nlohmann::json::array();
}

TEST_F(HostTest, ALookupOpenedAfterTheUserWaitedListsTheAccountAnotherStationAdded) {
  // A company of this test's own: the sample the other tests read stays as it is.
  const std::string co = folder() + "/two-stations";
  std::filesystem::copy(company(), co, std::filesystem::copy_options::recursive);
  support::ProgramSession person({support::hostProgram(), "run", "SETUPOPTIONSEQ@F", "--data", co, "--user", "ADM"});
  ASSERT_TRUE(person.started());
  person.send("dump window");
  ASSERT_TRUE(person.waitFor(R"("verb":"dump")")) << person.sofar().transcript();

  // The option window waits for the person's next step; the other station adds an account meanwhile.
  const support::ProgramRun added = host({"run", "UPDATEGLMASTER@F", "--data", co, "--user", "ADM"},
                                         R"({"globals": {"GLOBALREQUEST": 1}, "steps": [
                                               {"set": "?GLM:AccountNumber", "value": "09000000"},
                                               {"set": "?GLM:Description", "value": "Petty Cash"},
                                               {"press": "?OK"}]})");
  ASSERT_EQ(added.exitCode, 0) << added.transcript();

  for (const char* step : {"press ?LookupEquipmentExpense", "dump window", "close", "close"}) person.send(step);
  const support::ProgramRun run = person.finish();
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  nlohmann::json lookup;
  for (const nlohmann::json& line : jsonLines(run.out))
    if (line.value("verb", "") == "dump") lookup = line["window"];
  ASSERT_EQ(lookup.value("title", ""), "Browse the GLMaster File") << run.transcript();
  const nlohmann::json rows = listRows(lookup);
  ASSERT_FALSE(rows.empty()) << lookup.dump();
  EXPECT_EQ(rows[0][0], "09000000") << rows.dump();
  EXPECT_EQ(rows[0][1], "Petty Cash");
}

}  // namespace
}  // namespace hosttest
