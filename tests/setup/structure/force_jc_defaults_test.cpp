// The forced job-cost defaults: the department account, what each box changes in the jobs, cost codes
// and budget lines (and nothing else), the refusals made before anything is written, and one transaction:
// a write that fails leaves the three files as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "kesm2/setup/structure/cost_code_defaults.h"
#include "kesm2/setup/structure/cost_code_windows.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/podetail.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/sql.h"

namespace structure_test {
namespace {

using kesdata::SYS;

TEST(DepartmentAccount, DigitsInTheirSegment) {
  struct {
    const char* account;
    const char* department;
    int segment, s1, s2, s3;
    std::optional<std::string> result;
  } cases[] = {
      {"4000100200", "ABC", 2, 4, 3, 3, "4000ABC200"},
      {"4000100200", "ABCDE", 2, 4, 3, 3, "4000ABC200"},
      {"4000100200", "AB", 2, 4, 3, 3, "4000AB200"},
      {"4000100200", "AB", 3, 4, 3, 3, "4000100AB"},
      {"4000100200", "ABC", 3, 4, 3, 3, "4000100ABC"},
      {"40001002", "ABC", 3, 4, 2, 2, "400010AB"},
      {"4000100200", "", 2, 4, 3, 3, "4000100200"},
      {"", "ABC", 2, 4, 3, 3, ""},
      {"4000100200", "ABC", 0, 4, 3, 3, std::nullopt},
      {"4000100200", "ABC", 1, 4, 3, 3, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kesm2::departmentAccount(c.account, c.department, {c.segment, c.s1, c.s2, c.s3}), c.result)
        << c.account << " / " << c.department << " in segment " << c.segment;
}

// Every field of every record of a file, one line per record.
std::vector<std::string> dump(const rt::FileDecl& file) {
  return support::fileRows(file, [&] {
    std::string line;
    for (const rt::FieldInfo& f : file.layout.fields()) line += std::string(f.name) + "=" + rt::FieldRef(f, file.buffer()).text() + ";";
    return line;
  });
}

struct Dumps {
  std::vector<std::string> jobs, codes, lines;
  bool operator==(const Dumps&) const = default;
};

class ForceJCDefaultsTest : public support::CompanyTest {
 protected:
  ForceJCDefaultsTest() : CompanyTest("force-jc") {}
  void SetUp() override {
    CompanyTest::SetUp();
    for (auto jobAndDepartment : {std::pair{"J1", "ABC"}, std::pair{"J2", ""}})
      support::addRecord(kesdata::JCHEADER_DECL, [&] {
        kesdata::JCH.JobID = jobAndDepartment.first;
        kesdata::JCH.DepartmentID = jobAndDepartment.second;
        kesdata::JCH.IncomeControl = "OLD";
      });
    for (const char* code : {"01000", "02000"})
      support::addRecord(kesdata::JCCODE_DECL, [&] {
        kesdata::JCD.CostCode = code;
        kesdata::JCD.LaborControl = "OLD";
        kesdata::JCD.LaborBurden = 1.5;
        kesdata::JCD.LaborBurdenPerUnit = rt::Decimal(3);
      });
    // Budget lines of cost code 01000, each with the combined key and entry mask its job, code, type and
    // group make.
    struct Line {
      const char *job, *type, *group, *recordId, *entryMask;
    };
    for (const Line& line : {Line{"J1", "L", "", "J1        01000     L", "01000L"},
                             Line{"J1", "B", "", "J1        01000     B", "01000B"},
                             Line{"J2", "M", "G1", "J2        01000     MG1", "01000MG1"},
                             Line{"J9", "E", "", "J9        01000     E", "01000E"},
                             Line{"J1", "X", "", "J1        01000     X", "01000X"}})
      support::addRecord(kesdata::JCCOST_DECL, [&] {
        kesdata::JCC.RecordID = line.recordId;
        kesdata::JCC.JobID = line.job;
        kesdata::JCC.CostCode = "01000";
        kesdata::JCC.CostType = line.type;
        kesdata::JCC.GroupCode = line.group;
        kesdata::JCC.EntryMask = line.entryMask;
        kesdata::JCC.ControlAccount = "OLD";
        kesdata::JCC.PercentBurden = rt::Decimal(1);
        kesdata::JCC.UnitBurden = rt::Decimal(2);
      });
    // The chart: the defaults below, and what the department digits make of them in segment 2 (ABC) and 3 (AB).
    for (const char* account : {"4000100200", "5000100100", "5100100100", "5300100100", "5500100100", "4000ABC200",
                                "5000ABC100", "5500ABC100", "4000100AB", "5000100AB", "5500100AB"})
      support::addRecord(kesdata::GLMASTER_DECL, [&] { kesdata::GLM.AccountNumber = account; });
    // The job-cost options' buffer: read from the company's (empty) file, then edited and not saved.
    kesdata::readCompanyRecord();
    SYS.RecordNo = 1;
    SYS.Segment1Digits = 4;
    SYS.Segment2Digits = 3;
    SYS.Segment3Digits = 3;
    SYS.DepartmentSegment = 2;
    SYS.IncomeStatementDepartments = 1;
    SYS.JobIncome = "4000100200";
    SYS.LaborOpen = "5000100100";
    SYS.MaterialOpen = "5100100100";
    SYS.EquipmentOpen = "5300100100";
    SYS.BurdenOpen = "5500100100";
    SYS.LABORBURDENPERCENT = rt::Decimal(25);
    SYS.MATERIALBURDENPERCENT = rt::Decimal(5);
    SYS.LABORUNITBURDEN = rt::Decimal::parse("1.25").value();
    SYS.MATERIALUNITBURDEN = rt::Decimal::parse("0.50").value();
  }
  static Dumps dumpAll() { return {dump(kesdata::JCHEADER_DECL), dump(kesdata::JCCODE_DECL), dump(kesdata::JCCOST_DECL)}; }
  static std::vector<std::string> column(const rt::FileDecl& file, std::string_view field) {
    return support::fileRows(file, [&] { return std::string(rt::clipView(rt::FieldRef(*file.layout.find(field), file.buffer()).text())); });
  }
  // Ticks the boxes, Proceed and Yes; "Process Complete" answered when the run is to complete, else the
  // message that begins with `refusal` and Cancel.
  std::shared_ptr<rt::ScriptedOperator> force(const std::vector<std::string>& boxes, const std::string& refusal = {},
                                              bool confirm = true) {
    return run([&](rt::ScriptedOperator& s) {
      s.expectWindow("Force Default Accounts");
      for (const std::string& box : boxes) s.check(box, true);
      s.press("?Proceed");
      if (confirm) s.answer("Are you sure you wish to proceed?", 1);
      if (refusal.empty()) s.answer("Process Complete", 1);
      else s.answer(refusal, 1).press("?Cancel");
    }, kesm2::ForceJCDefaults);
  }
};

TEST_F(ForceJCDefaultsTest, OnlyUnitBurdenAmountsChangeOnlyThoseAmounts) {
  const Dumps before = dumpAll();
  auto ran = force({"?FORCEUNITBURDEN"});
  const Dumps after = dumpAll();
  EXPECT_EQ(after.jobs, before.jobs);
  EXPECT_EQ(after.lines, before.lines);
  ASSERT_EQ(after.codes.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    std::string expected = before.codes[i];
    auto replace = [&](const std::string& from, const std::string& to) {
      const auto at = expected.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      expected.replace(at, from.size(), to);
    };
    replace("LaborBurdenPerUnit=3.00;", "LaborBurdenPerUnit=1.25;");
    replace("MaterialBurdenPerUnit=0.00;", "MaterialBurdenPerUnit=0.50;");
    EXPECT_EQ(after.codes[i], expected);
  }
  EXPECT_EQ(ran->dialogs().back().request.caption, "Force Default Accounts");
}

TEST_F(ForceJCDefaultsTest, AccountsWithDepartmentDigits) {
  struct {
    const char* name;
    int segment;
    const char* department;
    bool departments;
    std::vector<std::string> incomes;
    std::vector<std::string> lineAccounts;
  } cases[] = {
      {"no departments", 2, "ABC", false, {"4000100200", "4000100200"}, {"5000100100", "5500100100", "5100100100", "5300100100", "OLD"}},
      {"segment 2", 2, "ABC", true, {"4000ABC200", "4000100200"}, {"5000ABC100", "5500ABC100", "5100100100", "5300100100", "OLD"}},
      {"segment 3", 3, "AB", true, {"4000100AB", "4000100200"}, {"5000100AB", "5500100AB", "5100100100", "5300100100", "OLD"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SYS.DepartmentSegment = static_cast<rt::Byte>(c.segment);
    rt::OPEN(kesdata::JCHEADER_DECL);
    rt::CLEAR(kesdata::JCHEADER_DECL);
    kesdata::JCH.JobID = "J1";
    rt::GET(kesdata::JCH_Key::KeyJobID);
    kesdata::JCH.DepartmentID = c.department;
    support::PUT(kesdata::JCHEADER_DECL);
    rt::CLOSE(kesdata::JCHEADER_DECL);
    std::vector<std::string> boxes{"?FORCEHEADER", "?FORCEACCOUNTSBUDGET"};
    if (c.departments) boxes.push_back("?FORCEDEPARTMENTS");
    force(boxes);
    EXPECT_EQ(column(kesdata::JCHEADER_DECL, "IncomeControl"), c.incomes);
    EXPECT_EQ(column(kesdata::JCCOST_DECL, "ControlAccount"), c.lineAccounts);
  }
}

// A burden line takes the burden account and keeps its percent and amount; a letter of no cost type keeps
// everything; the cost codes take every default.
TEST_F(ForceJCDefaultsTest, BudgetLinesByCostTypeAndTheDictionary) {
  force({"?FORCEACCOUNTSBUDGET", "?FORCEBURDENPERCENTAGESBUDGET", "?FORCEUNITBURDENBUDGET", "?FORCEACCOUNTS",
         "?FORCEBURDENPERCENT"});
  EXPECT_EQ(column(kesdata::JCCOST_DECL, "ControlAccount"),
            (std::vector<std::string>{"5000100100", "5500100100", "5100100100", "5300100100", "OLD"}));
  EXPECT_EQ(column(kesdata::JCCOST_DECL, "PercentBurden"), (std::vector<std::string>{"25.00", "1.00", "5.00", "0.00", "1.00"}));
  EXPECT_EQ(column(kesdata::JCCOST_DECL, "UnitBurden"), (std::vector<std::string>{"1.25", "2.00", "0.50", "0.00", "2.00"}));
  EXPECT_EQ(column(kesdata::JCCODE_DECL, "LaborControl"), (std::vector<std::string>{"5000100100", "5000100100"}));
  EXPECT_EQ(column(kesdata::JCCODE_DECL, "SubcontractControl"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(column(kesdata::JCCODE_DECL, "LaborBurden"), (std::vector<std::string>{"25", "25"}));
  EXPECT_EQ(column(kesdata::JCCODE_DECL, "LaborBurdenPerUnit"), (std::vector<std::string>{"3.00", "3.00"}));
  EXPECT_EQ(column(kesdata::JCHEADER_DECL, "IncomeControl"), (std::vector<std::string>{"OLD", "OLD"}));
  // Written through the file manager, each line keeps the key and mask its job, code, type and group make.
  EXPECT_EQ(support::sqlText("SELECT rtrim(RecordID), rtrim(EntryMask) FROM JCCOST ORDER BY RecordID"),
            "J1        01000     B\t01000B\n"
            "J1        01000     L\t01000L\n"
            "J1        01000     X\t01000X\n"
            "J2        01000     MG1\t01000MG1\n"
            "J9        01000     E\t01000E\n");
}

// Every account the run would write must be in the chart, a job's department digits placed in it or not:
// one that is not is refused with the standard warning naming the option (and the job whose department
// made it) and the value, before anything is written, even where the walks before it would have written.
TEST_F(ForceJCDefaultsTest, AccountsNotInTheChartAreRefusedBeforeAnythingIsWritten) {
  support::sqlRows("UPDATE JCHEADER SET DepartmentID = 'XYZ' WHERE JobID = 'J1'");
  const kesdata::SYSTEMS_Record defaults = SYS;
  struct Case {
    const char* name;
    std::vector<std::string> boxes;
    void (*edit)();
    const char* refusal;
  };
  const Case cases[] = {
      {"a dictionary account", {"?FORCEHEADER", "?FORCEACCOUNTS"}, [] { SYS.MaterialOpen = "5199999999"; },
       "The value for Open Jobs Material Account (5199999999) must be found in the GLMaster file."},
      {"the job income", {"?FORCEHEADER"}, [] { SYS.JobIncome = "4999999999"; },
       "The value for Job Income (4999999999) must be found in the GLMaster file."},
      {"a job's income with its department", {"?FORCEHEADER", "?FORCEDEPARTMENTS"}, [] {},
       "The value for Job Income for job J1 (4000XYZ200) must be found in the GLMaster file."},
      {"a budget line's account with its job's department",
       {"?FORCEHEADER", "?FORCEACCOUNTS", "?FORCEACCOUNTSBUDGET", "?FORCEDEPARTMENTS"}, [] { SYS.JobIncome = ""; },
       "The value for Open Jobs Labor Account for job J1 (5000XYZ100) must be found in the GLMaster file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SYS = defaults;
    c.edit();
    const support::TableImages before = support::tableImages();
    auto ran = force(c.boxes, c.refusal);
    EXPECT_EQ(support::changedTables(before, support::tableImages()), std::vector<std::string>{});
    ASSERT_EQ(ran->dialogs().size(), 2u);
    EXPECT_EQ(ran->dialogs()[1].request.caption, "Field Contents Error");
    EXPECT_EQ(ran->dialogs()[1].request.text, c.refusal);
  }
}

// A write the file manager refuses (a purchase order's line names a budget line by an entry mask the line's
// write would remake) ends the run: what it wrote is rolled back and the refusal is followed by nothing.
TEST_F(ForceJCDefaultsTest, AWriteTheFileManagerRefusesRollsTheRunBack) {
  support::sqlRows("UPDATE JCCOST SET EntryMask = 'STALE' WHERE JobID = 'J2'");
  support::addRecord(kesdata::PODETAIL_DECL, [] {
    kesdata::POD.RecordID = 1;
    kesdata::POD.JobID = "J2";
    kesdata::POD.CostCode = "STALE";
  });
  const support::TableImages before = support::tableImages();
  auto ran = force({"?FORCEHEADER", "?FORCEACCOUNTSBUDGET"}, "names this cost line");
  EXPECT_EQ(support::changedTables(before, support::tableImages()), std::vector<std::string>{});
  ASSERT_EQ(ran->dialogs().size(), 2u);
  EXPECT_EQ(ran->dialogs()[1].request.caption, "Referential Integrity Update Error");
}

// Each refusal comes before anything is written.
TEST_F(ForceJCDefaultsTest, RefusalsChangeNothing) {
  const Dumps before = dumpAll();
  auto none = force({}, "You must select at least one process to perform", false);
  EXPECT_EQ(none->dialogs().back().request.caption, "Select Process");
  SYS.DepartmentSegment = 0;
  force({"?FORCEHEADER", "?FORCEDEPARTMENTS"}, "The department digits can be forced only", false);
  SYS.DepartmentSegment = 2;
  SYS.LABORUNITBURDEN = rt::Decimal(10000000);
  force({"?FORCEUNITBURDENBUDGET"}, "The Labor $/Unit burden of 10000000.00 is too large", false);
  run([](rt::ScriptedOperator& s) {
    s.check("?FORCEHEADER", true).press("?Proceed").answer("Are you sure you wish to proceed?", 2).press("?Cancel");
  }, kesm2::ForceJCDefaults);
  EXPECT_EQ(dumpAll(), before);
  SYS.IncomeStatementDepartments = 0;
  run([](rt::ScriptedOperator& s) { s.expect("?FORCEDEPARTMENTS", {{"disabled", true}}).press("?Cancel"); },
      kesm2::ForceJCDefaults);
}

TEST_F(ForceJCDefaultsTest, FailedWriteLeavesTheFilesAsBefore) {
  const Dumps before = dumpAll();
  rt::OPEN(kesdata::JCCOST_DECL);  // the trigger lives on this thread's connection while the file is open
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(),
                         "CREATE TEMP TRIGGER fail_line BEFORE UPDATE ON main.JCCOST WHEN NEW.CostType = 'M' "
                         "BEGIN SELECT RAISE(ABORT, 'injected write failure'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto ran = force({"?FORCEHEADER", "?FORCEACCOUNTS", "?FORCEACCOUNTSBUDGET"}, " Saving JCCost");
  sqlite3_exec(rt::threadConnection(), "DROP TRIGGER temp.fail_line", nullptr, nullptr, nullptr);
  rt::CLOSE(kesdata::JCCOST_DECL);
  const std::string& text = ran->dialogs().back().request.text;
  EXPECT_NE(text.find(" Saving JCCost||Nothing has been changed."), std::string::npos) << text;
  EXPECT_EQ(dumpAll(), before);
}

// Another station holding the data set for writing past the 5-second wait: nothing is written.
TEST_F(ForceJCDefaultsTest, RefusedLogoutChangesNothing) {
  const Dumps before = dumpAll();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/" + kesdata::kCompanyDatabase).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto ran = force({"?FORCEHEADER", "?FORCEACCOUNTS"}, "File Is Already Locked Logging Out Files||Nothing has been changed.");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(dumpAll(), before);
  EXPECT_FALSE(rt::inTransaction());
}

}  // namespace
}  // namespace structure_test
