// The cost-code dictionary replacement over the templates this build ships beside the host program: each
// dictionary's codes with the company's defaults, its cost-code length and its 113 links; and one
// transaction: a template that cannot be read, a refused amount, No, a write that fails and a killed
// process leave the dictionary, its link files, the company record and the caller's buffer as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kesm2/frame/library.h"
#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/cost_code_windows.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/jccodelink.h"
#include "platform/kesdata/files/jcdlink.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "tests/runtime/store/fault_vfs.h"
#include "tests/setup/structure/account_fixture.h"
#include "tests/support/child_signal.h"
#include "tests/support/company.h"
#include "tests/support/host_runner.h"
#include "tests/support/sql.h"

namespace structure_test {
namespace {

using kesdata::SYS;

constexpr std::array<const rt::FileDecl*, 4> kDictionaryFiles{&kesdata::JCCODE_DECL, &kesdata::JCCODELINK_DECL,
                                                              &kesdata::JCDLINK_DECL, &kesdata::SYSTEMS_DECL};
constexpr const char* kQuestion = "This process will completely remove your current |cost code dictionary";
constexpr const char* kCreated = "A new cost code dictionary has been created.";

std::vector<std::string> column(const rt::FileDecl& file, std::string_view field) {
  return support::fileRows(file, [&] { return std::string(rt::clipView(rt::FieldRef(*file.layout.find(field), file.buffer()).text())); });
}

// The company's job-cost defaults, each with the JCCODE field it goes into and the text it shows there.
struct DefaultField {
  const char* field;
  const char* text;
};
constexpr DefaultField kDefaults[] = {
    {"LaborControl", "5000"},        {"MaterialControl", "5100"},      {"SubcontractControl", "5200"},
    {"EquipmentControl", "5300"},    {"GeneralControl", "5400"},       {"BurdenControl", "5500"},
    {"LaborBurden", "25"},           {"MaterialBurden", "5.5"},        {"SubcontractBurden", "2"},
    {"EquipmentBurden", "1.25"},     {"GeneralBurden", "0"},           {"LaborBurdenPerUnit", "1.25"},
    {"MaterialBurdenPerUnit", "0.50"}, {"SubcontractBurdenPerUnit", "0.00"}, {"EquipmentBurdenPerUnit", "9999999.99"},
    {"GeneralBurdenPerUnit", "3.00"},
};

void setCompanyDefaults() {
  SYS.LaborOpen = "5000";
  SYS.MaterialOpen = "5100";
  SYS.SubcontractOpen = "5200";
  SYS.EquipmentOpen = "5300";
  SYS.GeneralOpen = "5400";
  SYS.BurdenOpen = "5500";
  SYS.LABORBURDENPERCENT = rt::Decimal(25);
  SYS.MATERIALBURDENPERCENT = rt::Decimal::parse("5.50").value();
  SYS.SUBCONTRACTBURDENPERCENT = rt::Decimal(2);
  SYS.EQUIPMENTBURDENPERCENT = rt::Decimal::parse("1.25").value();
  SYS.LABORUNITBURDEN = rt::Decimal::parse("1.25").value();
  SYS.MATERIALUNITBURDEN = rt::Decimal::parse("0.50").value();
  SYS.EQUIPMENTUNITBURDEN = rt::Decimal::parse("9999999.99").value();
  SYS.GENERALUNITBURDEN = rt::Decimal(3);
}

class SelectDictionaryTest : public support::CompanyTest {
 protected:
  SelectDictionaryTest() : CompanyTest("dictionary") {}
  void SetUp() override {
    CompanyTest::SetUp();
    // The company record is written only for a user with the setup right.
    addUser("ADM", "Ada", "Admin", [] { support::grantEveryRight(); });
    templates = support::dictionaryTemplateFolder();
    ASSERT_FALSE(templates.empty()) << "the dictionary templates are not built beside the host program";
    kesm2::ProgramFolder = templates;
    kesm2::setup().DictionaryCostCodeLen = 0;
    for (const char* code : {"0100", "0200"})
      support::addRecord(kesdata::JCCODE_DECL, [&] {
        kesdata::JCD.CostCode = code;
        kesdata::JCD.LaborControl = "OLD";
      });
    support::addRecord(kesdata::JCCODELINK_DECL, [] {
      kesdata::JCCL.LinkID = 1;
      kesdata::JCCL.CostCode = "0100";
      kesdata::JCCL.LinkedSystem = "Other";
      kesdata::JCCL.OutsideCode = "X1";
    });
    support::addRecord(kesdata::JCDLINK_DECL, [] {
      kesdata::JCDL.LinkID = 1;
      kesdata::JCDL.CostCode = "0100";
    });
    support::addRecord(kesdata::SYSTEMS_DECL, [] {
      SYS.RecordNo = 1;
      SYS.CompanyName = "Kestrel Ridge Builders";
      SYS.CostCodeDigits = 4;
      setCompanyDefaults();
    });
    // The chart holds the default accounts.
    for (const char* account : {"5000", "5100", "5200", "5300", "5400", "5500"})
      support::addRecord(kesdata::GLMASTER_DECL, [&] { kesdata::GLM.AccountNumber = account; });
    // The buffer as the job-cost options window hands it over: the record read.
    ASSERT_TRUE(kesdata::readCompanyRecord().found());
  }
  void TearDown() override {
    kesm2::ProgramFolder.clear();
    CompanyTest::TearDown();
  }

  // Chooses the dictionary's radio, Proceed, Yes; then answers `outcome` (the completion message, or the
  // start of a failure's message, after which Cancel closes the window).
  std::shared_ptr<rt::ScriptedOperator> replace(int radio, const std::string& outcome, bool confirm = true) {
    return run([&](rt::ScriptedOperator& s) {
      s.expectWindow("Change Cost Code Dictionary");
      s.press("?DICT:Radio" + std::to_string(radio + 1)).press("?Proceed");
      if (confirm) s.answer(kQuestion, 1);
      s.answer(outcome, 1);
      if (outcome != kCreated) s.press("?Cancel");
    }, kesm2::SelectDictionary);
  }
  static Dump dictionaryFiles() {
    rt::OpenFiles open(kDictionaryFiles);
    return dumpFiles(kDictionaryFiles);
  }

  std::string templates;
};

// Every new code takes the company's default accounts: one the chart lacks refuses the replacement before
// anything is replaced, naming the account as the job-cost options call it.
TEST_F(SelectDictionaryTest, ADefaultAccountTheChartLacksRefusesTheReplacement) {
  support::sqlValue("DELETE FROM GLMASTER WHERE AccountNumber = '5300'");
  const Dump before = dictionaryFiles();
  const auto ran = replace(0, "The value for Open Jobs Equipment Account (5300) must be found in the GLMaster file.");
  EXPECT_EQ(ran->dialogs().back().request.caption, "Field Contents Error");
  EXPECT_EQ(dictionaryFiles(), before);
  EXPECT_EQ(SYS.CostCodeDigits, 4);
}

TEST_F(SelectDictionaryTest, EachDictionaryWithItsLengthLinksAndTheCompanysDefaults) {
  struct Case {
    int radio;
    int digits;
    std::vector<std::pair<const char*, const char*>> links;  // category, its cost code
    std::size_t dictionaryLinksLeft;
  } cases[] = {
      {0, 5, {{"ACC", ""}, {"ACT", "09501"}, {"APS", "06300"}, {"SCF", "01603"}, {"WDT", "08000"}, {"XST", ""}}, 0},
      {1, 6, {{"ACC", ""}, {"ACT", "099800"}, {"SCF", ""}, {"WDT", "122200"}, {"XST", ""}}, 0},
      {2, 3, {{"ACC", "ACC"}, {"ACT", "ACT"}, {"WDT", "WDT"}, {"XST", "XST"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dictionary " + std::to_string(c.radio));
    kesm2::setup().DictionaryCostCodeLen = 0;
    if (count(kesdata::JCDLINK_DECL) == 0) support::addRecord(kesdata::JCDLINK_DECL, [] { kesdata::JCDL.CostCode = "0100"; });
    const auto ran = replace(c.radio, kCreated);
    EXPECT_EQ(ran->dialogs().back().request.caption, "Process Complete");
    EXPECT_EQ(kesm2::setup().DictionaryCostCodeLen, c.digits);
    EXPECT_EQ(SYS.CostCodeDigits, c.digits);
    EXPECT_EQ(column(kesdata::SYSTEMS_DECL, "CostCodeDigits"), std::vector<std::string>{std::to_string(c.digits)});
    EXPECT_EQ(column(kesdata::SYSTEMS_DECL, "CompanyName"), std::vector<std::string>{"Kestrel Ridge Builders"});

    const std::vector<std::string> codes = column(kesdata::JCCODE_DECL, "CostCode");
    ASSERT_GT(codes.size(), 20u);
    for (const std::string& code : codes) EXPECT_EQ(code.size(), static_cast<std::size_t>(c.digits)) << code;
    for (const DefaultField& d : kDefaults)
      EXPECT_EQ(column(kesdata::JCCODE_DECL, d.field), std::vector<std::string>(codes.size(), d.text)) << d.field;

    const std::vector<std::string> categories = column(kesdata::JCCODELINK_DECL, "OutsideCode");
    const std::vector<std::string> linked = column(kesdata::JCCODELINK_DECL, "CostCode");
    ASSERT_EQ(categories.size(), 113u);
    EXPECT_EQ(categories.front(), "ACC");
    EXPECT_EQ(categories[1], "ACT");
    EXPECT_EQ(categories.back(), "XST");
    EXPECT_EQ(column(kesdata::JCCODELINK_DECL, "LinkedSystem"), std::vector<std::string>(113, "Xactimate"));
    for (const auto& [category, code] : c.links) {
      const auto at = std::find(categories.begin(), categories.end(), category);
      ASSERT_NE(at, categories.end()) << category;
      EXPECT_EQ(linked[static_cast<std::size_t>(at - categories.begin())], code) << category;
    }
    if (c.radio == 2) {
      EXPECT_EQ(linked, categories);
    } else {
      // Every code a CSI link names is a code of the dictionary.
      for (const std::string& code : linked) {
        if (!code.empty()) {
          EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
        }
      }
    }
    EXPECT_EQ(static_cast<std::size_t>(count(kesdata::JCDLINK_DECL)), c.dictionaryLinksLeft);
  }
}

// Each ends before anything is kept, says why, and leaves the caller's buffer and the hand-over as they were.
TEST_F(SelectDictionaryTest, RefusalsAndUnreadableTemplatesChangeNothing) {
  const std::string empty = dir + "/no-templates";
  const std::string foreign = dir + "/foreign";
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(foreign);
  std::ofstream(foreign + "/JCCode (Extended CSI).tpl") << "05000\tMetals\n";
  struct Case {
    const char* name;
    std::string folder;
    int radio;
    bool tooLarge;
    bool confirm;
    std::string outcome;
  } cases[] = {
      {"missing template", empty, 0, false, true,
       "File Not Found Copying JCCode (Standard CSI).tpl||Nothing has been changed."},
      {"foreign template", foreign, 1, false, true, "Invalid Data File"},
      {"amount too large", templates, 2, true, false, "The Labor $/Unit burden of 10000000.00 is too large"},
  };
  const Dump before = dictionaryFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kesm2::ProgramFolder = c.folder;
    ASSERT_TRUE(kesdata::readCompanyRecord().found());
    if (c.tooLarge) SYS.LABORUNITBURDEN = rt::Decimal(10000000);
    const kesdata::SYSTEMS_Record callers = SYS;
    const auto ran = replace(c.radio, c.outcome, c.confirm);
    const std::string& text = ran->dialogs().back().request.text;
    EXPECT_EQ(text.rfind(c.outcome, 0), 0u) << text;
    if (std::string(c.name) == "foreign template") {
      EXPECT_NE(text.find(" Copying JCCode (Extended CSI).tpl"), std::string::npos) << text;
    }
    EXPECT_EQ(SYS.CostCodeDigits, callers.CostCodeDigits);
    EXPECT_EQ(SYS.LABORUNITBURDEN, callers.LABORUNITBURDEN);
    EXPECT_EQ(kesm2::setup().DictionaryCostCodeLen, 0);
    EXPECT_EQ(firstDifference(before, dictionaryFiles()), "");
  }
  run([](rt::ScriptedOperator& s) { s.press("?Proceed").answer(kQuestion, 2).press("?Cancel"); }, kesm2::SelectDictionary);
  EXPECT_EQ(firstDifference(before, dictionaryFiles()), "");
}

// The disk refuses every write of the run: the commit fails, and the four files stay as they were.
TEST_F(SelectDictionaryTest, WriteFailureLeavesTheFilesAsBefore) {
  const Dump before = dictionaryFiles();
  kesdata::closeCompany();
  {
    storetest::FaultVfs vfs;
    kesdata::openCompany(data);
    ASSERT_TRUE(kesdata::readCompanyRecord().found());
    storetest::faults().writes = SQLITE_IOERR_WRITE;
    const auto ran = replace(0, "File System Error ");
    storetest::faults().writes = 0;
    const std::string& text = ran->dialogs().back().request.text;
    EXPECT_NE(text.find("(disk I/O error)||Nothing has been changed."), std::string::npos) << text;
    EXPECT_EQ(SYS.CostCodeDigits, 4);
    EXPECT_EQ(kesm2::setup().DictionaryCostCodeLen, 0);
    kesdata::closeCompany();
  }
  kesdata::openCompany(data);
  EXPECT_EQ(firstDifference(before, dictionaryFiles()), "");
}

// Run only as the child of the test below: replaces the dictionary and, once the company record is being
// written inside the transaction (the dictionary and its links already replaced), says so on the pipe and
// waits to be killed.
TEST(SelectDictionaryChild, DISABLED_ReplaceUntilKilled) {
  const char* dir = std::getenv("KESM2_DICTIONARY_DIR");
  const char* templates = std::getenv("KESM2_DICTIONARY_TEMPLATES");
  if (!dir || !templates || !std::getenv("KESM2_DICTIONARY_PIPE")) GTEST_SKIP() << "runs only as a child";
  kesdata::openCompany(dir);
  kesdata::USERID = "ADM";  // the parent's user, with the setup right
  kesm2::ProgramFolder = templates;
  ASSERT_TRUE(kesdata::readCompanyRecord().found());
  rt::OPEN(kesdata::SYSTEMS_DECL);  // the trigger lives on this thread's connection while the file is open
  sqlite3* db = rt::threadConnection();
  ASSERT_EQ(sqlite3_create_function(
                db, "dictionary_midway", 0, SQLITE_UTF8, nullptr,
                [](sqlite3_context*, int, sqlite3_value**) {
                  support::tellParent("KESM2_DICTIONARY_PIPE");
                  support::waitToBeKilled();
                },
                nullptr, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TEMP TRIGGER dictionary_midway AFTER UPDATE ON main.SYSTEMS BEGIN SELECT dictionary_midway(); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->press("?DICT:Radio1").press("?Proceed").answer(kQuestion, 1);
  rt::OperatorScope scope(op);
  kesm2::SelectDictionary();
  FAIL() << "the replacement ended without writing the company record";
}

TEST_F(SelectDictionaryTest, KilledMidwayLeavesTheFilesAsBefore) {
  const Dump before = dictionaryFiles();
  kesdata::closeCompany();
  support::ChildSignal reachedPoint;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    reachedPoint.inChild("KESM2_DICTIONARY_PIPE");
    setenv("KESM2_DICTIONARY_DIR", data.c_str(), 1);
    setenv("KESM2_DICTIONARY_TEMPLATES", templates.c_str(), 1);
    execl("/proc/self/exe", "test_setup_structure", "--gtest_also_run_disabled_tests",
          "--gtest_filter=SelectDictionaryChild.DISABLED_ReplaceUntilKilled", static_cast<char*>(nullptr));
    _exit(127);
  }
  reachedPoint.inParent();
  const bool reached = reachedPoint.childReached();
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(reached) << "the child never reached its point";
  EXPECT_TRUE(WIFSIGNALED(status));
  kesdata::openCompany(data);
  EXPECT_EQ(firstDifference(before, dictionaryFiles()), "");
}

}  // namespace
}  // namespace structure_test
