// The report-form managers on a folder of small ".rpt" fixtures: the tree, Print with its rights and sample
// data from every route (button, menu, Enter), the hand-over to the form thread, the refresh after a design,
// favourites, and the saved layout.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "kesm2/forms/form_rights.h"
#include "kesm2/forms/report_manager.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/kits/reportbuilder/report_manager.h"
#include "tests/forms/fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace formstest;

// The scripted operator, waiting for the started form threads before each user action, as a user is
// slower than a form procedure.
class PatientOperator : public rt::ScriptedOperator {
 public:
  void act(rt::Window& window) override {
    // A step that starts a form leaves it running on its own thread. Joining here, ahead of the
    // next step, means the form has ended before that step acts, which is why the scripts can
    // press ?Close straight after ?Print and still find the form's call recorded.
    rt::joinThreads();
    rt::ScriptedOperator::act(window);
  }
};

// All the fixtures get this one past time, so a form saved while a test runs is newer than each of
// them and "the newest form" has a single answer.
constexpr std::time_t kOld = 1500000000;

class Managers : public FormsTest {
 protected:
  // The five forms must be on disk before a test opens a manager, and the row counts in the tests
  // rest on them. The operator is put in force last, once the base fixture and settings stand.
  void SetUp() override {
    FormsTest::SetUp();
    useSettings();
    form("Earnings.rpt", "PrintEarningsDetailQX", "Earnings");
    form("Quotes.rpt", "PrintPriceQuoteQX", "Quotes", "Printer=Office Laser\n");
    form("APCheck.rpt", "PrintAPCheckQX", "AP Laser");
    form("PRCheck.rpt", "PrintPRCheckQX", "PR Laser");
    // ReadOnly=1 is what disables ?Change for this form in the tree test.
    form("Locked.rpt", "PrintGLTransQX", "Locked", "ReadOnly=1\n");
    patient = std::make_shared<PatientOperator>();
    patientScope = std::make_unique<rt::OperatorScope>(patient);
  }
  void TearDown() override {
    // The operator's scope ends before the base fixture is taken down, the reverse of the order in
    // SetUp.
    patientScope.reset();
    FormsTest::TearDown();
  }

  // Writes one fixture as Key=value lines. `extra` is appended as it stands, so it has to bring
  // its own line ends.
  void form(const std::string& file, const std::string& type, const std::string& title, const std::string& extra = "") {
    const fs::path path = fs::path(data) / file;
    std::ofstream(path) << "Type=" << type << "\nTitle=" << title << "\n" << extra;
    // The stream above is a temporary that closes at the end of its statement. The time has to be
    // set after that, because a later flush would stamp the file as new again.
    fs::last_write_time(path, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(kOld)));
  }

  // The list names the rights taken away, not those given: an empty list makes a user who may do
  // everything these tests try.
  void user(std::initializer_list<int> withheld) {
    addUser(userWithRights(withheld));
  }

  // Returns the whole file as one string. A file that cannot be opened gives an empty string, so a
  // search for an absent key also holds when no settings were written.
  std::string settingsText() const {
    std::ifstream in(fs::path(dir) / "settings.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::shared_ptr<PatientOperator> patient;
  std::unique_ptr<rt::OperatorScope> patientScope;
};

const std::string kWage = "Ann Lee does not have access to view employee wage rates.";

// The first count, 44 + 5 = 49, is taken before ?ExpandAll, so rows in closed folders count too.
// Answering &No keeps the form. After &Yes the count is 48: Earnings.rpt was the one form of its
// type, yet its folder stays among the 44.
TEST_F(Managers, TheTreeHasAFolderPerTypeWithItsFormsBelow) {
  user({});
  patient->expectWindow("Quillmere")
      .expect("?Tree", {{"rows", 44 + 5}})
      .press("?ExpandAll")
      .selectText("?Tree", "Quotes")
      .expect("?Change", {{"disabled", false}})
      .selectText("?Tree", "Locked")
      .expect("?Change", {{"disabled", true}})
      .selectText("?Tree", "Price Quotes")
      .expect("?Delete", {{"disabled", true}})
      .selectText("?Tree", "Earnings")
      .press("?Delete")
      .answer("Are you sure you want to delete the report Earnings.rpt?", "&No")
      .press("?Delete")
      .answer("Are you sure you want to delete the report Earnings.rpt?", "&Yes")
      .expect("?Tree", {{"rows", 44 + 4}})
      .press("?Close");
  kesm2::ReportManager();
  patient->finish();
  EXPECT_FALSE(fs::exists(fs::path(data) / "Earnings.rpt"));
  EXPECT_TRUE(fs::exists(fs::path(data) / "Quotes.rpt"));
}

TEST_F(Managers, PrintRefusesWageFormsFromTheButtonTheMenuAndEnter) {
  user({kesdata::kPayrollAmountsRight});
  patient->press("?ExpandAll")
      .selectText("?Tree", "Earnings")
      .press("?Print")
      .answer(kWage, "default")
      .key("MouseRight", "?Tree")
      .menu("&Print")
      .answer(kWage, "default")
      .key("Enter", "?Tree")
      .answer(kWage, "default")
      .press("?Close");
  kesm2::ReportManager();
  patient->finish();
  // Preparing sample data would be recorded as well, so an empty list shows that the right is
  // checked before that step on all three routes.
  EXPECT_TRUE(calls().empty());
}

TEST_F(Managers, PrintPreparesTheSampleDataThenRunsTheFormOnItsOwnThread) {
  user({});
  patient->press("?ExpandAll").selectText("?Tree", "Quotes").press("?Print").press("?Close");
  kesm2::ReportManager();
  patient->finish();
  const auto recorded = calls();
  // An ASSERT, because the lines below index both entries and must not run on a shorter list. The
  // order matters too: the sample data comes first, then the form that reads it.
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].exportName, "CREATEQUOTEPRINT@F");
  EXPECT_EQ(recorded[0].handOver, "999999999.00");
  EXPECT_EQ(recorded[1].exportName, "PRINTPRICEQUOTEQX@F");
  EXPECT_EQ(recorded[1].stackSize, 25000);
  EXPECT_EQ(recorded[1].globals.REPORTEDITACTION, 0);
  // The form gets its bare file name; the folder travels separately in REPORTSEARCHPATH.
  EXPECT_EQ(recorded[1].globals.REPORTFILENAME.clip(), "Quotes.rpt");
  EXPECT_EQ(recorded[1].globals.REPORTSEARCHPATH.clip(), kesdata::DATAPATH.clip());
  EXPECT_EQ(kesdata::PREVIEWCHECKS, 0);
}

TEST_F(Managers, ChangeStartsTheDesignerAndTheNewestFormIsSelectedOnReturn) {
  user({});
  // The type decides the folder: this text puts the saved form under "Price Quotes" beside
  // Quotes.rpt, and its fresh file time makes it the one selected on return.
  mods::setDesignerSavesAs("Type=PrintPriceQuoteQX\nTitle=A new quote\n");
  patient->press("?ExpandAll")
      .selectText("?Tree", "Price Quotes")
      .press("?Insert")
      .press("?Recover")  // a window opened and closed: the manager regains the focus
      .answer("Your list already contains all the current pre-programed report forms.", "default")
      .expect("?Tree", {{"rows", 44 + 6}})
      .expect("?Tree", {{"selected", 36}})  // "A new quote", the newest form, in the opened "Price Quotes"
      .expect("?Change", {{"disabled", false}})
      .selectText("?Tree", "Quotes")
      .press("?Change")
      .press("?Close");
  kesm2::ReportManager();
  patient->finish();
  const auto recorded = calls();
  ASSERT_EQ(recorded.size(), 2u);
  // The designer is started with a stack of 50000 where printing uses 25000, and with
  // REPORTEDITACTION 1 where printing hands over 0.
  EXPECT_EQ(recorded[0].stackSize, 50000);
  EXPECT_EQ(recorded[0].globals.REPORTEDITACTION, 1);
  // An empty file name is how ?Insert asks for a new form; ?Change passes the selected file, as
  // the second call shows.
  EXPECT_EQ(recorded[0].globals.REPORTFILENAME.clip(), "");
  // The manager runs on the test's own thread, so that is the number the designer receives.
  EXPECT_EQ(recorded[0].globals.REPORTMANAGERTHREAD, rt::threadNumber());
  EXPECT_EQ(recorded[1].globals.REPORTFILENAME.clip(), "Quotes.rpt");
  EXPECT_TRUE(fs::exists(fs::path(data) / "New Form.rpt"));
}

TEST_F(Managers, ChecksManagerGuardsEachCheckByItsOwnRightAndKeepsItsOwnLayout) {
  // Withholding 159 blocks the AP check for both ?Print and ?Change, while the PR check still
  // prints. The two calls recorded below therefore both belong to PR Laser.
  user({159});
  patient->expectWindow("Quillmere Checks")
      .expect("?Tree", {{"rows", 2 + 2}})
      .press("?ExpandAll")
      .selectText("?Tree", "AP Laser")
      .press("?Print")
      .answer("This user does not have access to the selected report type.", "default")
      .press("?Change")
      .answer("This user does not have access to the selected report type.", "default")
      .selectText("?Tree", "PR Laser")
      .press("?Print")
      .press("?Close");
  kesm2::ReportManagerChecksOnly();
  patient->finish();
  const auto recorded = calls();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].exportName, "CREATEPRCPRINT@F");
  EXPECT_EQ(recorded[1].exportName, "PRINTPRCHECKQX@F");
  const std::string settings = settingsText();
  // PR Laser was selected last and is the fourth of the 2 + 2 rows, hence 4.
  EXPECT_NE(settings.find("ReportManagerChecksOnlySelectedReport=4"), std::string::npos) << settings;
  // This key is not a part of the longer ChecksOnly key, so the search cannot be met by the line
  // found above.
  EXPECT_EQ(settings.find("ReportManagerSelectedReport"), std::string::npos) << settings;
}

TEST_F(Managers, ClosingWithoutChangesWritesNoKey) {
  user({});
  patient->press("?Close");
  kesm2::ReportManager();
  patient->finish();
  // Both managers' keys begin with this prefix, so one search covers them.
  EXPECT_EQ(settingsText().find("ReportManager"), std::string::npos);
  EXPECT_EQ(kits::ReadFrbGlobals().LIBLANGUAGE.clip(), "English");
}

TEST_F(Managers, AFormTwiceAmongTheFavouritesIsRefusedTheSecondTime) {
  user({});
  patient->press("?ExpandAll")
      .selectText("?Tree", "Quotes")
      .press("?Favorites")
      .answer("This report has now been added to your Favorite Report list", "default")
      .press("?Favorites")
      .answer("This report has already been added to your Favorite Report list.", "default")
      .selectText("?Tree", "Price Quotes")
      .press("?Favorites")
      .press("?Close");
  kesm2::ReportManager();
  patient->finish();
  // Of three presses one adds a record. The second is refused with a message; the third is on a
  // folder and has no answer step, so it must pass without a message.
  EXPECT_EQ(count(kesdata::MEMLIMIT_DECL), 1);
}

TEST_F(Managers, PrintOnAFolderOpensOrClosesIt) {
  user({});
  // The first ?Print opens the folder and the second closes it again. Neither reaches a form, so
  // nothing is recorded.
  patient->selectText("?Tree", "Price Quotes").press("?Print").press("?Print").press("?Close");
  kesm2::ReportManager();
  patient->finish();
  EXPECT_TRUE(calls().empty());
}

TEST_F(Managers, WithoutTheDesignRightAddChangeAndDeleteAreDisabled) {
  // Both rights are withheld, and the script also tries the Enter and Insert keys: they must not
  // get round the disabled buttons.
  user({kesm2::kFormDesignRight, kesm2::kFormPrintRight});
  patient->expect("?Insert", {{"disabled", true}})
      .expect("?Print", {{"disabled", true}})
      .press("?ExpandAll")
      .selectText("?Tree", "Quotes")
      .expect("?Change", {{"disabled", true}})
      .key("Enter", "?Tree")
      .key("Insert")
      .press("?Close");
  kesm2::ReportManager();
  patient->finish();
  EXPECT_TRUE(calls().empty());
}

TEST_F(Managers, AFileNameLongerThanTheKitHoldsIsRefused) {
  user({});
  // 81 letters and ".rpt" make a name of 85 characters, over the limit of 80.
  form(std::string(81, 'q') + ".rpt", "PrintPriceQuoteQX", "Long name");
  patient->press("?ExpandAll")
      .selectText("?Tree", "Long name")
      .press("?Print")
      .answer("longer than 80 characters", "default")
      .press("?Close");
  kesm2::ReportManager();
  patient->finish();
  EXPECT_TRUE(calls().empty());  // neither the sample data nor the form
}

}  // namespace

#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/host_runner.h"

namespace {

TEST_F(Managers, TheHostRunsTheManagerFromAScript) {
  SUPPORT_REQUIRE_HOST(host);
  // The withheld right concerns wage forms, so the price quote in the script still prints.
  user({kesdata::kPayrollAmountsRight});
  const std::string script = support::sourceFile("tests/forms/report_manager_host.json");
  // The folder is both the current folder and INIPATH, so the separate process works with this
  // test's settings.
  const support::ProgramRun r = support::runProgram({host, "run", "REPORTMANAGER@F", "--data", data, "--script", script},
                                                    {.cwd = dir, .environment = {"INIPATH=" + dir}});
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  std::vector<nlohmann::json> standIns;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, a line that is not JSON gives a discarded value, which is no
    // object and is skipped. Ordinary output may therefore stand between the records.
    const nlohmann::json l = nlohmann::json::parse(line, nullptr, false);
    if (l.is_object() && l.contains("stand_in")) standIns.push_back(l);
  }
  ASSERT_EQ(standIns.size(), 2u) << r.transcript();
  EXPECT_EQ(standIns[0]["stand_in"], "CREATEQUOTEPRINT@F");
  EXPECT_EQ(standIns[0]["DECIMALVARIABLE"], "999999999.00");
  EXPECT_EQ(standIns[1]["stand_in"], "PRINTPRICEQUOTEQX@F");
  EXPECT_EQ(standIns[1]["REPORTEDITACTION"], 0);
  EXPECT_EQ(standIns[1]["stack"], 25000);
  // The tree dump shows the folders and the forms below them.
  EXPECT_NE(r.out.find("Price Quotes"), std::string::npos);
  EXPECT_NE(r.out.find("Quotes.rpt"), std::string::npos);
}

}  // namespace
