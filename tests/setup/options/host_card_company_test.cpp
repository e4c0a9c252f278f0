// The card-processing options and the company setup run by the host on the sample company under a
// script: the hub's row, the card system's row, and the typed password in neither the transcript nor the
// dumped record; the company renamed with its row in the list of companies, the log level unlocked by the
// sample's system password, and the globals the host reads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

// The hub opens the card window, where a system is chosen and a password typed. The window is
// dumped while the password is still in its field, and the tables after OK has saved, so one
// transcript covers both places where it could show.
TEST(CardCompanyHostRun, MercuryPasswordFromTheHub) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("cc-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // script before the host reads it. The script raises the log level itself so that the option
  // changes are written to UserLog.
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
  // INIPATH points at the temporary directory, so the workstation settings of this run stay with
  // the test.
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONS@F", "--data", data, "--script", script},
                                                      {.environment = {"INIPATH=" + temp.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  // Searching for the first three characters also catches a password that was cut short.
  EXPECT_EQ(out.find("Zq7"), std::string::npos) << out;
  // The masked value proves that the password field was in the dump; without it the check above
  // would pass on an empty transcript.
  EXPECT_NE(out.find(R"("value":"********")"), std::string::npos) << out;
  // The number at the end of the equate is not the stored value: the button ending in 3 stores 1.
  EXPECT_NE(out.find(R"("CREDITCARDSYSTEM":"1")"), std::string::npos) << out;
  const auto hub = out.find("Setup Credit Card Options");
  const auto system = out.find("Credit Card System set to 'Mercury Payment Systems (Using DSI Client)'");
  // Both finds must succeed before they are compared: npos is the largest size_t, so a missing
  // system row would still satisfy hub < system.
  ASSERT_NE(hub, std::string::npos) << out;
  ASSERT_NE(system, std::string::npos) << out;
  EXPECT_LT(hub, system);
}

// A password refused for a character the code page does not have: its refusal names no character of it, so
// the transcript holds none.
TEST(CardCompanyHostRun, ARefusedPasswordReachesNoTranscript) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("cc-refused");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  std::ofstream(script) << R"json({"user": "ADM", "steps": [
    {"press": "?SYS:CREDITCARDSYSTEM:3"},
    {"set": "?LOC:USERPASSWORD", "value": "\u5bc6\u7801secret"},
    {"answer": {"text": "Password cannot keep", "button": 1}},
    {"press": "?CANCEL"}]})json";
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPOPTIONSCC@F", "--data", data, "--script", script},
                                                      {.environment = {"INIPATH=" + temp.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  // Each of the two characters is sought in both forms a transcript could use, its UTF-8 bytes
  // (U+5BC6 is E5 AF 86) and its JSON escape. The plain tail "secret" catches a message that drops
  // the odd characters and keeps the rest.
  for (const std::string part : {"\xE5\xAF\x86", "\xE7\xA0\x81", "\\u5bc6", "\\u7801", "secret"}) {
    EXPECT_EQ(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    EXPECT_EQ(run.err.find(part), std::string::npos) << part << "\n" << run.err;
  }
}

TEST(CardCompanyHostRun, CompanySetupRenamesAndUnlocks) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("company-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  // The log level buttons sit on the second tab and are disabled until the system password is
  // typed, so the script checks the disabled state first, then types the password, then presses.
  std::ofstream(script) << R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 2}, "steps": [
    {"expect_window": "Company Information  (Kestrel Ridge Builders)"},
    {"set": "?SYS:CompanyName", "value": "Kestrel Ridge Homes"},
    {"select": "?Sheet", "row": 2},
    {"expect": {"control": "?SYS:LOGUSERACTIVITY:3", "disabled": true}},
    {"set": "?ENTEREDPASSWORD", "value": "Kestrel-2020"},
    {"press": "?SYS:LOGUSERACTIVITY:3"},
    {"press": "?OK"},
    {"dump": "file", "name": "Systems.tps"},
    {"dump": "file", "name": "Company.tps"},
    {"dump": "globals"}]})json";
  const support::ProgramRun run = support::runProgram({host, "run", "SETUPCOMPANY@F", "--data", data, "--script", script},
                                                      {.environment = {"INIPATH=" + temp.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const std::string& out = run.out;
  EXPECT_EQ(out.find("Kestrel-2020"), std::string::npos) << out;
  // The opening quote is part of each text, so "Name" cannot match inside "CompanyName", nor
  // "LOGUSERACTIVITY" inside "GLO:LOGUSERACTIVITY". The three spellings of the name tell the
  // record, the list of companies and the globals apart.
  for (const char* shown : {R"("CompanyName":"Kestrel Ridge Homes")", R"("LOGUSERACTIVITY":"2")",
                            R"("Name":"Kestrel Ridge Homes")", R"("COMPANYNAME":"Kestrel Ridge Homes")",
                            R"("GLO:LOGUSERACTIVITY":"2")", R"("TIMERBYTE":"2")"})
    EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
}

}  // namespace
