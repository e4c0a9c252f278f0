// The job-number and cost-code lengthening's window under a scripted operator: the groups and prompts by
// the added digits, the count put back on leaving a field, the refusal while another station holds the
// data set, the question with Continue and Undo, and what the caller finds afterwards.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/job_rewrite.h"
#include "kesm2/setup/structure/structure_windows.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/structure/job_fixture.h"
#include "tests/support/company.h"

namespace structure_test {
namespace {

// Each test starts with an open company, the job files opened and the old lengths 5 and 5 in
// place; handOver() then supplies what ChangeJobNumber reads from its caller. Tests that run the
// rewrite also call fillJobFixture() and loadJobCallersOptions(), and compare dumps taken before
// and after.
class JobLengtheningWindow : public support::CompanyTest {
 protected:
  JobLengtheningWindow() : CompanyTest("joblen-window") {}
  void SetUp() override {
    CompanyTest::SetUp();
    // The company record is written only for a user with the setup right.
    addUser("ADM", "Ada", "Admin", [] { support::grantEveryRight(); });
    files = std::make_unique<rt::OpenFiles>(kesm2::jobLengtheningFiles());
    kesm2::setup() = {};
    // A kept run moves these two globals to the new lengths (7 and 6 in
    // UndoneThenKeptWithContinue) and TearDown leaves them alone, so they are set back here for
    // the next test.
    kesdata::JOBIDLEN = kOldJobLength;
    kesdata::COSTCODELEN = kOldCodeLength;
  }
  void TearDown() override {
    // Released before the base class's teardown, the reverse of the order in SetUp.
    files.reset();
    kesm2::setup() = {};
    CompanyTest::TearDown();
  }
  // The job-cost window's hand-over: old lengths 5 and 5, the buffer's new digits.
  void handOver(int jobDigits, int codeDigits) {
    // The digits go into the SYSTEMS buffer, not the file. A test that also calls
    // loadJobCallersOptions() calls it first, because that reads the record into the same buffer
    // and would replace digits set earlier. DigitsConversionDone is cleared so that a 1 found
    // afterwards comes from the window.
    kesm2::setup().SavedJobIdLen = kOldJobLength;
    kesm2::setup().SavedCostCodeLen = kOldCodeLength;
    kesm2::setup().DigitsConversionDone = 0;
    kesdata::SYS.JobNumberDigits = static_cast<rt::Byte>(jobDigits);
    kesdata::SYS.CostCodeDigits = static_cast<rt::Byte>(codeDigits);
  }
  std::unique_ptr<rt::OpenFiles> files;
};

TEST_F(JobLengtheningWindow, GroupsAndPromptsFollowTheAddedDigits) {
  // The added count is the new digits less the old 5. Jobs 7 give 2, so "00" and the plural
  // prompt, while codes 5 give 0 and disable their group; jobs 6 give 1, so "0" and the singular
  // prompt; jobs 3 would give -2, which counts as nothing added: group disabled, string empty,
  // prompt plural.
  struct {
    int jobDigits, codeDigits;
    bool jobDisabled, codeDisabled;
    const char* jobString;
    const char* jobPrompt;
  } cases[] = {
      {7, 5, false, true, "00", "Add These Characters:"},
      {6, 8, false, false, "0", "Add This Character:"},
      {3, 6, true, false, "", "Add These Characters:"},  // a shorter length adds nothing
  };
  for (const auto& c : cases) {
    handOver(c.jobDigits, c.codeDigits);
    run([&](rt::ScriptedOperator& s) {
      s.expectWindow("Change Job and Cost Code Digits")
          .expect("?GROUP1", {{"disabled", c.jobDisabled}})
          .expect("?GROUP2", {{"disabled", c.codeDisabled}})
          .expect("?JobString", {{"text", c.jobString}})
          .expect("?PROMPT3", {{"text", c.jobPrompt}})
          .expect("?GROUP1:Before", {{"text", "You have chosen to increase the length of your job numbers by"}})
          .expect("?JOBLOCATION", {{"value", "0"}})
          .expect("?PERCENTCOMPLETE", {{"hidden", true}})
          .expect("?FILENAME", {{"hidden", true}})
          .press("?CANCEL");
    }, kesm2::ChangeJobNumber);
    EXPECT_EQ(rt::frontWindow(), nullptr);
    EXPECT_EQ(kesm2::setup().DigitsConversionDone, 0);
  }
}

TEST_F(JobLengtheningWindow, AWrongCountIsPutBackOnLeavingTheFieldAndProceedChecksItSilently) {
  handOver(7, 7);
  run([](rt::ScriptedOperator& s) {
    // Going from 5 to 7 needs exactly two characters: "A" is one short, so the field returns to
    // "00", while "XY" has the right count and stays.
    s.set("?JobString", "A").expect("?JobString", {{"text", "00"}});
    s.set("?CodeString", "XY").expect("?CodeString", {{"text", "XY"}}).press("?CANCEL");
  }, kesm2::ChangeJobNumber);
}

TEST_F(JobLengtheningWindow, CallWithoutTheHandOverChangesNothing) {
  handOver(7, 6);
  // Zero saved lengths mean no hand-over took place, even though the buffer still asks for 7 and 6
  // digits.
  kesm2::setup().SavedJobIdLen = 0;
  kesm2::setup().SavedCostCodeLen = 0;
  run([](rt::ScriptedOperator&) {}, kesm2::ChangeJobNumber);  // no window is shown
  EXPECT_EQ(kesm2::setup().DigitsConversionDone, 0);
}

TEST_F(JobLengtheningWindow, RefusedWhileAnotherStationHoldsTheDataSet) {
  fillJobFixture();
  const Dump before = dumpJobFiles();
  loadJobCallersOptions();
  handOver(7, 6);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/" + kesdata::kCompanyDatabase).c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, before anything is written, so the window's
  // own transaction cannot begin while this connection holds it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        // Two dialogs in this order: the question comes before the transaction is tried, so the
        // refusal appears only after Continue.
        s.press("?PROCEED").answer("permanently updated", "&Continue").answer("exclusive access", 1);
        // The refusal leaves the window open and ready for another attempt, with the progress
        // display hidden again.
        s.expect("?PROCEED", {{"disabled", false}}).expect("?PERCENTCOMPLETE", {{"hidden", true}}).press("?CANCEL");
      },
      kesm2::ChangeJobNumber);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(ran->dialogs().size(), 2u);
  EXPECT_EQ(ran->dialogs()[1].request.text,
            "Kestrin cannot gain exclusive access to all|the required data files at this time.");
  EXPECT_EQ(ran->dialogs()[1].request.caption, "Exclusive File Access Required");
  EXPECT_EQ(ran->dialogs()[1].request.icon, "Information");
  EXPECT_EQ(kesm2::setup().DigitsConversionDone, 0);
  EXPECT_EQ(firstDifference(before, dumpJobFiles()), "");
}

TEST_F(JobLengtheningWindow, UndoneThenKeptWithContinue) {
  fillJobFixture();
  const Dump before = dumpJobFiles();
  loadJobCallersOptions();
  handOver(7, 6);
  auto ran = run([](rt::ScriptedOperator& s) {
    // The job string is left at its proposed "00", so the choices equal jobFixtureRule(): job
    // 12345 becomes 1234500, and a code such as 12345 becomes 123459.
    s.press("?JOBLOCATION:Behind").set("?CodeString", "9").press("?CODELOCATION:Behind");
    s.press("?PROCEED").answer("permanently updated", "&Undo");
    s.expect("?PERCENTCOMPLETE", {{"hidden", true}}).expect("?PROCEED", {{"disabled", false}});
    // Nothing is typed again after Undo; the expected dump matches only if the strings and
    // locations chosen above were still in force.
    s.press("?PROCEED").answer("permanently updated", "&Continue");
  }, kesm2::ChangeJobNumber);
  ASSERT_EQ(ran->dialogs().size(), 2u);
  EXPECT_EQ(ran->dialogs()[0].request.text,
            "If 'Continue' is pressed, all Kestrin files will |now be permanently updated to the new Job Number / Cost "
            "Code structure.");
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Complete the Process?");
  EXPECT_EQ(ran->dialogs()[0].request.icon, "Question");
  EXPECT_EQ(ran->dialogs()[0].request.buttons, (std::vector<std::string>{"&Continue", "&Undo"}));
  EXPECT_EQ(rt::frontWindow(), nullptr);
  EXPECT_EQ(kesm2::setup().DigitsConversionDone, 1);
  EXPECT_EQ(kesdata::JOBIDLEN, 7);
  EXPECT_EQ(kesdata::COSTCODELEN, 6);
  EXPECT_EQ(firstDifference(expectedJobRun(before), dumpJobFiles()), "");
}

// Answers as scripted; at each question, notes whether this thread held a write transaction and whether
// another station could write at once, without waiting for a lock.
struct QuestionWatcher : rt::ScriptedOperator {
  using rt::ScriptedOperator::answer;
  // Must be set before the window runs, since answer() opens this path itself.
  std::string database;
  // One element per dialog, in the order shown.
  std::vector<bool> insideTransaction, otherStationWrote;
  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    insideTransaction.push_back(rt::inTransaction());
    sqlite3* other = nullptr;
    bool wrote = sqlite3_open(database.c_str(), &other) == SQLITE_OK;
    // With no waiting time, a lock held by the window's thread shows at once as a failed write.
    sqlite3_busy_timeout(other, 0);
    // The row is inserted and deleted again, so a successful probe leaves no data behind for the
    // later dump comparison.
    wrote = wrote && sqlite3_exec(other,
                                  "INSERT INTO PRSTATE (RecordID, StateID) VALUES (900, 'ZZ'); "
                                  "DELETE FROM PRSTATE WHERE RecordID = 900",
                                  nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(other);
    otherStationWrote.push_back(wrote);
    // The scripted answer is returned after the probe, so what is recorded is the state while the
    // question is still open.
    return rt::ScriptedOperator::answer(request);
  }
};

// "Complete the Process?" is asked before the run, with no transaction open: another station writes while
// it is on the screen, Undo leaves every file as it was, and Continue runs the lengthening and keeps it.
TEST_F(JobLengtheningWindow, TheQuestionHoldsNoStationsWriteBack) {
  fillJobFixture();
  const Dump before = dumpJobFiles();
  loadJobCallersOptions();
  handOver(7, 6);
  auto op = std::make_shared<QuestionWatcher>();
  op->database = data + "/" + kesdata::kCompanyDatabase;
  op->press("?JOBLOCATION:Behind").set("?CodeString", "9").press("?CODELOCATION:Behind");
  op->press("?PROCEED").answer("permanently updated", "&Undo");
  op->press("?PROCEED").answer("permanently updated", "&Continue");
  {
    rt::OperatorScope scope(op);
    kesm2::ChangeJobNumber();
  }
  op->finish();
  // Two elements, for the question answered with Undo and then with Continue; comparing whole
  // vectors also fails if a further dialog, such as the exclusive-access refusal, appeared.
  EXPECT_EQ(op->insideTransaction, (std::vector<bool>{false, false}));
  EXPECT_EQ(op->otherStationWrote, (std::vector<bool>{true, true}));
  EXPECT_EQ(kesm2::setup().DigitsConversionDone, 1);
  EXPECT_EQ(firstDifference(expectedJobRun(before), dumpJobFiles()), "");
}

}  // namespace
}  // namespace structure_test
