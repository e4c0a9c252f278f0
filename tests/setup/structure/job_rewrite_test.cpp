// The job-number and cost-code lengthening over a whole company: every old-length job number and cost code
// lengthened by its rule and nothing else changed, the cost lines' keys rebuilt; and one transaction kept or
// undone as a whole: Undo, a duplicate key, an I/O error in the middle of the ledger and a killed process
// leave every file, SYSTEMS included, as it was (or, killed after the commit, as a whole run leaves it).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "kesm2/setup/structure/job_catalogue.h"
#include "kesm2/setup/structure/job_rewrite.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/job_cost_key.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "tests/runtime/store/fault_vfs.h"
#include "tests/setup/structure/job_fixture.h"
#include "tests/support/child_signal.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"

namespace structure_test {
namespace {

using kesm2::JobRunResult;
using kesm2::LengtheningProgress;

std::string jobIntegrity(const std::string& db) {
  sqlite3* check = nullptr;
  sqlite3_open(db.c_str(), &check);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(check, "PRAGMA integrity_check", -1, &stmt, nullptr);
  std::string answer = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
  sqlite3_finalize(stmt);
  sqlite3_close(check);
  return answer;
}

class JobLengtheningRun : public support::CompanyTest {
 protected:
  JobLengtheningRun() : CompanyTest("joblen") {}
  void SetUp() override {
    CompanyTest::SetUp();
    // The company record is written only for a user with the setup right.
    addUser("ADM", "Ada", "Admin", [] { support::grantEveryRight(); });
    open();
  }
  void TearDown() override {
    files.reset();
    CompanyTest::TearDown();
  }
  void open() { files = std::make_unique<rt::OpenFiles>(kesm2::jobLengtheningFiles()); }
  void close() {
    files.reset();
    kesdata::closeCompany();
  }
  void reopen() {
    close();
    kesdata::openCompany(data);
    open();
  }
  // Begins the transaction and runs every entry.
  JobRunResult run(bool added = true) {
    EXPECT_TRUE(kesm2::beginJobLengthening().begun());
    return kesm2::rewriteJobs(jobFixtureRule(added), progress);
  }
  std::string db() const { return data + "/" + kesdata::kCompanyDatabase; }

  std::unique_ptr<rt::OpenFiles> files;
  LengtheningProgress progress;
};

TEST_F(JobLengtheningRun, KeptRunLengthensEveryOldLengthValueAndNothingElse) {
  fillJobFixture();
  const Dump before = dumpJobFiles();
  loadJobCallersOptions();
  const JobRunResult result = run();
  ASSERT_TRUE(result.status.ok()) << result.status.message;
  EXPECT_TRUE(result.systemsChanged);
  EXPECT_EQ(kesm2::keepJobLengthening(result).message, "");
  EXPECT_EQ(firstDifference(expectedJobRun(before), dumpJobFiles()), "");
  // Fewer than 1000 ledger and payroll records: the 63 entries that advance at their end (66 but the three
  // that advance per 1000 records) make 100%.
  EXPECT_DOUBLE_EQ(progress.wholeStep, 100.0 / 63);
  EXPECT_NEAR(progress.whole, 100.0, 1e-9);
  EXPECT_FALSE(rt::inTransaction());
}

// Both differences 0: every entry still runs, nothing is lengthened, the cost lines are written with their
// entry masks and keys rebuilt from their fields (the fixture's were stale), and the run is kept.
TEST_F(JobLengtheningRun, NothingAddedStillRebuildsTheCostLinesAndIsKept) {
  fillJobFixture();
  const Dump before = dumpJobFiles();
  loadJobCallersOptions(false);
  const JobRunResult result = run(false);
  ASSERT_TRUE(result.status.ok()) << result.status.message;
  EXPECT_FALSE(result.systemsChanged);
  EXPECT_EQ(kesm2::keepJobLengthening(result).message, "");
  const Dump after = dumpJobFiles();
  EXPECT_EQ(firstDifference(expectedJobRun(before, false), after), "");
  EXPECT_NE(firstDifference(before, after), "") << "the stale cost-line keys were rebuilt";
  EXPECT_NEAR(progress.whole, 100.0, 1e-9);
}

TEST_F(JobLengtheningRun, UndoLeavesEveryFileAsItWasAndAFreshRunEqualsAFirstOne) {
  fillJobFixture();
  const Dump before = dumpJobFiles();
  loadJobCallersOptions();
  const kesdata::SYSTEMS_Record callers = kesdata::SYS;
  ASSERT_TRUE(run().status.ok());
  kesm2::undoJobLengthening();
  EXPECT_EQ(firstDifference(before, dumpJobFiles()), "");
  kesdata::SYS = callers;
  const JobRunResult again = run();
  ASSERT_TRUE(again.status.ok()) << again.status.message;
  EXPECT_EQ(kesm2::keepJobLengthening(again).message, "");
  EXPECT_EQ(firstDifference(expectedJobRun(before), dumpJobFiles()), "");
}

// A job lengthened into the number of another job's cost line: the rebuilt key exists, so the run ends,
// naming the entry and the runtime's error, and the caller's undo leaves everything as it was.
TEST_F(JobLengtheningRun, ACostLineThatCannotBeWrittenEndsTheRunNamingTheEntry) {
  fillJobFixture();
  rt::LOGOUT(5, {&kesdata::JCCOST_DECL});
  for (const char* job : {"12345", "1234500"}) {
    rt::CLEAR(kesdata::JCCOST_DECL);
    kesdata::JCC.JobID = job;
    kesdata::JCC.CostCode = "1234";
    kesdata::JCC.CostType = "L";
    kesdata::JCC.RecordID = kesdata::combinedJobCostKey(job, "1234", "L", "");
    support::ADD(kesdata::JCCOST_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  rt::COMMIT();
  const Dump before = dumpJobFiles();
  loadJobCallersOptions();
  const JobRunResult result = run();
  EXPECT_FALSE(result.status.ok());
  EXPECT_EQ(result.status.message, "Creates Duplicate Key Saving JCCost");
  kesm2::undoJobLengthening();
  EXPECT_EQ(firstDifference(before, dumpJobFiles()), "");
}

TEST_F(JobLengtheningRun, SecondStationHoldingTheDataSetRefusesTheTransaction) {
  fillJobFixture();
  loadJobCallersOptions();
  const Dump before = dumpJobFiles();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(kesm2::beginJobLengthening().result, kesdata::CompanyWrite::Result::Locked);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(rt::inTransaction());
  EXPECT_EQ(firstDifference(before, dumpJobFiles()), "");
  EXPECT_TRUE(kesm2::beginJobLengthening().begun()) << "free again";
  kesm2::undoJobLengthening();
}

TEST_F(JobLengtheningRun, WriteFailureInsideTheLedgerRollsEverythingBack) {
  fillJobFixture(10000);
  const Dump before = dumpJobFiles();
  close();
  {
    storetest::FaultVfs vfs;
    kesdata::openCompany(data);
    open();
    loadJobCallersOptions();
    // A small page cache makes the transaction spill its changed pages while the ledger is rewritten, so
    // that the failing write comes inside the pass, not only at the commit.
    sqlite3_exec(rt::threadConnection(), "PRAGMA cache_size=20", nullptr, nullptr, nullptr);
    progress.redisplay = [this] {
      if (progress.fileName == "GLTrans" && progress.whole > 25) storetest::faults().writes = SQLITE_IOERR_WRITE;
    };
    const JobRunResult result = run();
    storetest::faults().writes = 0;
    EXPECT_FALSE(result.status.ok());
    EXPECT_EQ(result.status.message.rfind("File System Error ", 0), 0u) << result.status.message;
    EXPECT_NE(result.status.message.find(" GLTrans (disk I/O error)"), std::string::npos) << result.status.message;
    kesm2::undoJobLengthening();
    close();
  }
  EXPECT_EQ(jobIntegrity(db()), "ok");
  kesdata::openCompany(data);
  open();
  EXPECT_EQ(firstDifference(before, dumpJobFiles()), "");
}

// Run only as the child of the test below: opens the company, runs the lengthening and, at its point,
// says so on the pipe it was given: "GLTrans" in the middle of the ledger and "Question" after the run,
// where it waits to be killed; "Continue" just before keeping the run, which it then keeps and waits.
TEST(JobLengtheningChild, DISABLED_RunUntilKilled) {
  const char* dir = std::getenv("KESM2_JOBLEN_DIR");
  const char* stop = std::getenv("KESM2_JOBLEN_STOP");
  if (!dir || !stop || !std::getenv("KESM2_JOBLEN_PIPE")) GTEST_SKIP() << "runs only as a child";
  const std::string at = stop;
  kesdata::openCompany(dir);
  kesdata::USERID = "ADM";  // the parent's user, with the setup right
  rt::OpenFiles files(kesm2::jobLengtheningFiles());
  loadJobCallersOptions();
  LengtheningProgress progress;
  bool said = false;
  progress.redisplay = [&] {
    if (said || at != "GLTrans" || progress.fileName != "GLTrans" || progress.whole < 25) return;
    said = true;
    ASSERT_TRUE(support::tellParent("KESM2_JOBLEN_PIPE"));
    support::waitToBeKilled();
  };
  ASSERT_TRUE(kesm2::beginJobLengthening().begun());
  const JobRunResult result = kesm2::rewriteJobs(jobFixtureRule(), progress);
  ASSERT_TRUE(result.status.ok()) << result.status.message;
  ASSERT_TRUE(support::tellParent("KESM2_JOBLEN_PIPE"));
  if (at == "Question") support::waitToBeKilled();
  ASSERT_EQ(kesm2::keepJobLengthening(result).message, "");
  support::waitToBeKilled();
}

TEST_F(JobLengtheningRun, KilledRunLeavesEveryFileAsBeforeOrAsAWholeRun) {
  fillJobFixture(10000);
  const Dump before = dumpJobFiles();
  const Dump whole = expectedJobRun(before);
  struct Kill {
    const char* at;
    int delayMs;
  } kills[] = {{"GLTrans", 0}, {"Question", 0}, {"Continue", 0}, {"Continue", 3}, {"Continue", 10}, {"Continue", 40}};
  int committed = 0;
  for (const Kill& k : kills) {
    SCOPED_TRACE(std::string(k.at) + " +" + std::to_string(k.delayMs) + "ms");
    close();
    support::ChildSignal reachedPoint;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      reachedPoint.inChild("KESM2_JOBLEN_PIPE");
      setenv("KESM2_JOBLEN_DIR", data.c_str(), 1);
      setenv("KESM2_JOBLEN_STOP", k.at, 1);
      execl("/proc/self/exe", "test_setup_structure", "--gtest_also_run_disabled_tests",
            "--gtest_filter=JobLengtheningChild.DISABLED_RunUntilKilled", static_cast<char*>(nullptr));
      _exit(127);
    }
    reachedPoint.inParent();
    const bool reached = reachedPoint.childReached();
    std::this_thread::sleep_for(std::chrono::milliseconds(k.delayMs));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(reached) << "the child never reached its point";
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(jobIntegrity(db()), "ok");
    kesdata::openCompany(data);
    open();
    const Dump now = dumpJobFiles();
    const std::string fromBefore = firstDifference(before, now);
    const std::string fromWhole = firstDifference(whole, now);
    if (std::string(k.at) != "Continue") {
      EXPECT_EQ(fromBefore, "");
    }
    EXPECT_TRUE(fromBefore.empty() || fromWhole.empty()) << "a mix: " << fromBefore << " / " << fromWhole;
    if (fromWhole.empty()) {
      ++committed;
      break;  // a kept run leaves nothing for the later kills to interrupt
    }
  }
  RecordProperty("killed runs found kept", committed);
}

TEST(JobCatalogue, EveryFieldIsWhereItsFileDeclaresItAndTheTransactionHoldsEveryFile) {
  const auto entries = kesm2::jobCatalogue();
  // The suite's 57 entries, the project documents' four, the suite's four more files that hold a cost code
  // and the report writer's views.
  ASSERT_EQ(entries.size(), 66u);
  std::set<const rt::FileDecl*> walked;
  for (const kesm2::JobEntry& e : entries) {
    SCOPED_TRACE(std::string(e.label));
    for (const kesm2::JobEntryFile* f : {&e.first, &e.second}) {
      if (!f->file) continue;
      walked.insert(f->file);
      for (const kesm2::JobField& field : f->fields) {
        const int index = field.name.empty() ? kesdata::fieldAtPackedOffset(f->file->layout, static_cast<std::size_t>(field.offset))
                                             : f->file->layout.indexOf(field.name);
        ASSERT_GE(index, 0) << field.name << " @" << field.offset;
        EXPECT_EQ(f->file->field(index).type, rt::TypeCode::STRING);
        EXPECT_EQ(f->file->field(index).width, field.width) << field.name << " @" << field.offset;
        if (!field.when.field.empty()) {
          EXPECT_NE(f->file->layout.find(field.when.field), nullptr);
        }
      }
    }
  }
  const auto transaction = kesm2::jobTransactionFiles();
  EXPECT_EQ(transaction.size(), 68u);
  EXPECT_EQ(std::set<const rt::FileDecl*>(transaction.begin(), transaction.end()), walked);
  EXPECT_EQ(kesm2::settingFields().size(), 15u);
  EXPECT_TRUE(entries[35].settings);
  for (int perThousand : {12, 13, 30}) EXPECT_TRUE(entries[static_cast<std::size_t>(perThousand)].progressPerThousand);
}

}  // namespace
}  // namespace structure_test
