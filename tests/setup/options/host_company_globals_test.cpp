// The globals that mirror the company record, as the host sets them when it opens the sample company for a
// run: the job-cost options' burden lookup reads a typed cost code by the record's cost-code digits; an
// activity-log level saved in one run logs the option changes of the next; a script's globals still win.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"
#include "tests/support/prerequisite.h"

namespace {

class CompanyGlobalsHostRun : public ::testing::Test {
 protected:
  void SetUp() override {
    host = support::hostProgram();
    if (host.empty()) SUPPORT_MISSING("the host program is not built");
    ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  }
  // Runs `procedure` on the sample under the script; the transcript.
  std::string run(const std::string& procedure, const std::string& script) {
    const std::string path = temp.path() + "/s.json";
    std::ofstream(path) << script;
    const support::ProgramRun ran = support::runProgram({host, "run", procedure, "--data", data, "--script", path},
                                                        {.environment = {"INIPATH=" + temp.path()}});
    EXPECT_EQ(ran.exitCode, 0) << ran.transcript();
    return ran.out;
  }

  support::TempDir temp{"company-globals-host"};
  std::string data = temp.path() + "/co";
  std::string host;
};

// The sample's cost codes have 5 digits: "02000L" is cost code 02000 of type L, picked and handed back as
// it is (read with no cost-code length it was taken for an account, and OK wrote the first account).
TEST_F(CompanyGlobalsHostRun, BurdenLookupReadsTheRecordsCostCodeDigits) {
  const std::string out = run("SETUPOPTIONSJC@F", R"json({"user": "ADM", "steps": [
    {"select": "?Sheet", "row": 2},
    {"set": "?SYS:LaborBurden", "value": "02000L"},
    {"press": "?LookupLaborBurden"},
    {"expect_window": "Accrual Distribution Setup"},
    {"expect": {"control": "?DISTRIBUTIONTYPE", "value": "J"}},
    {"expect": {"control": "?CostCodeList", "selected": 2}},
    {"expect": {"control": "?COSTTYPE", "value": "L"}},
    {"press": "?OK"},
    {"expect": {"control": "?SYS:LaborBurden", "value": "02000L"}},
    {"press": "?OK"},
    {"dump": "file", "name": "Systems.tps"}]})json");
  EXPECT_NE(out.find(R"("LaborBurden":"02000L")"), std::string::npos) << out;
}

// The level chosen in the company setup is saved in one run; the next run, with no globals of its own,
// logs the equipment options it changes.
TEST_F(CompanyGlobalsHostRun, ActivityLogLevelSavedInAnEarlierRun) {
  run("SETUPCOMPANY@F", R"json({"user": "ADM", "steps": [
    {"select": "?Sheet", "row": 2},
    {"set": "?ENTEREDPASSWORD", "value": "Kestrel-2020"},
    {"press": "?SYS:LOGUSERACTIVITY:3"},
    {"press": "?OK"}]})json");
  const std::string out = run("SETUPOPTIONSEQ@F", R"json({"user": "ADM", "steps": [
    {"check": "?SYS:POSTEQPR", "value": true},
    {"press": "?OK"},
    {"dump": "file", "name": "UserLog.tps"}]})json");
  EXPECT_NE(out.find("Turned on 'Post Equipment Log Entries During Payroll Posting'"), std::string::npos) << out;
}

// At the start of a run the globals hold the record's values, but for those the script sets.
TEST_F(CompanyGlobalsHostRun, AScriptsGlobalsWinOverTheRecords) {
  const std::string out = run("SETUPOPTIONSJC@F", R"json({"user": "ADM", "globals": {"JOBIDLEN": 9}, "steps": [
    {"dump": "globals"},
    {"press": "?Cancel"}]})json");
  for (const char* shown : {R"("JOBIDLEN":"9")", R"("COSTCODELEN":"5")", R"("ACCNUMLEN[1]":"4")", R"("ACCNUMLEN[2]":"2")",
                            R"("ACCNUMLEN[3]":"2")", R"("GLO:LOGUSERACTIVITY":"0")", R"("COMPANYNAME":"Kestrel Ridge Builders")"})
    EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
}

// A window that writes the record moves the globals of the fields it changed, and only those: the level a
// script set still holds after the equipment options are saved (the hub logs the next button), while the
// company's name changed in the company setup's "Apply Settings" is the name at once.
TEST_F(CompanyGlobalsHostRun, AWriteMovesOnlyTheGlobalsOfTheFieldsItChanged) {
  std::string out = run("SETUPOPTIONS@F", R"json({"user": "ADM", "globals": {"GLO:LOGUSERACTIVITY": 1}, "steps": [
    {"press": "?EQ"},
    {"check": "?SYS:POSTEQPR", "value": true},
    {"press": "?OK"},
    {"press": "?AR"},
    {"press": "?Cancel"},
    {"dump": "file", "name": "UserLog.tps"},
    {"press": "?CLOSE"}]})json");
  EXPECT_NE(out.find("Setup Equipment Costing Options"), std::string::npos) << out;
  EXPECT_NE(out.find("Setup Accounts Receivable Options"), std::string::npos) << out;
  out = run("SETUPCOMPANY@F", R"json({"user": "ADM", "steps": [
    {"set": "?SYS:CompanyName", "value": "Kestrel Ridge Homes"},
    {"select": "?Sheet", "row": 2},
    {"press": "?ApplySettings"},
    {"dump": "globals"},
    {"press": "?Cancel"}]})json");
  EXPECT_NE(out.find(R"("COMPANYNAME":"Kestrel Ridge Homes")"), std::string::npos) << out;
}

}  // namespace
