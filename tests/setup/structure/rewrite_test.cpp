// The lengthening run over a whole company: every old-length account lengthened and nothing else changed,
// and one transaction: a duplicate account, an I/O error in the middle of the ledger or a killed process
// leave every file as it was (or, killed after the commit, as a whole run leaves it).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "kesm2/setup/structure/account_rewrite.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "tests/runtime/store/fault_vfs.h"
#include "tests/setup/structure/account_fixture.h"
#include "tests/support/child_signal.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"

namespace structure_test {
namespace {

using kesm2::LengtheningProgress;
using kesm2::LengtheningResult;

std::string integrity(const std::string& db) {
  sqlite3* check = nullptr;
  sqlite3_open(db.c_str(), &check);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(check, "PRAGMA integrity_check", -1, &stmt, nullptr);
  std::string answer = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
  sqlite3_finalize(stmt);
  sqlite3_close(check);
  return answer;
}

class Lengthening : public support::CompanyTest {
 protected:
  Lengthening() : CompanyTest("acctlen") {}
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
  void open() { files = std::make_unique<rt::OpenFiles>(kesm2::lengtheningFiles()); }
  void reopen() {
    files.reset();
    kesdata::closeCompany();
    kesdata::openCompany(data);
    open();
  }
  LengtheningResult run(const kesm2::AccountLengthening& rule) { return kesm2::lengthenAccounts(rule, kCompanyCode, progress); }
  std::string db() const { return data + "/" + kesdata::kCompanyDatabase; }

  std::unique_ptr<rt::OpenFiles> files;
  LengtheningProgress progress;
};

TEST_F(Lengthening, EveryOldLengthAccountIsLengthenedAndNothingElseChanges) {
  fillFixture();
  const Dump before = dumpAll();
  loadCallersOptions();
  const LengtheningResult result = run(fixtureRule());
  ASSERT_EQ(result.outcome, LengtheningResult::Done) << result.message;
  EXPECT_GT(result.fields, 0);
  const Dump after = dumpAll();
  EXPECT_EQ(firstDifference(expectedAfter(before), after), "");
  // The rules the oracle spells out, seen in the records themselves.
  rt::CLEAR(kesdata::GLINTCO_DECL);
  int other = 0;
  for (rt::SET(kesdata::GLINTCO_DECL), rt::NEXT(kesdata::GLINTCO_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::GLINTCO_DECL))
    if (kesdata::GLIC.CompanyCode == "OTHER") {
      ++other;
      EXPECT_EQ(kesdata::GLIC.Unnamed0009.clip().size(), 6u) << "another company's account keeps its length";
    }
  EXPECT_EQ(other, 1);
  rt::SET(kesdata::APDETB_DECL);
  rt::NEXT(kesdata::APDETB_DECL);
  EXPECT_EQ(kesdata::APDB.Unnamed0089.clip(), "Account   10000100   Cash in bank");
  EXPECT_EQ(kesdata::SYS.Segment2Digits, 4) << "the caller's buffer, written";
}

// Accounts stored with another number of digits than the run was told (accounts of 10 characters for
// 4-2-2): no field is lengthened, so nothing changes, the company's options neither; the run says so.
TEST_F(Lengthening, DataWithoutAccountsOfTheOldLengthIsLeftAsItWasAndSaysSo) {
  fillFixture();
  const Dump before = dumpAll();
  loadCallersOptions();
  const kesdata::SYSTEMS_Record callers = kesdata::SYS;
  kesm2::AccountLengthening rule = fixtureRule();
  rule.oldLength = 8;
  const LengtheningResult result = run(rule);
  EXPECT_EQ(result.outcome, LengtheningResult::NothingToLengthen);
  EXPECT_EQ(result.message, "No account field holds an account number of 8 digits, so no account number was "
                            "lengthened.||Nothing has been changed.");
  // The caller's buffer as it handed it over (read before the dump, which reads SYSTEMS into it).
  for (const rt::FieldInfo& f : kesdata::SYSTEMS_Record::layout().fields())
    EXPECT_EQ(rt::FieldRef(f, &kesdata::SYS).text(), rt::FieldRef(f, const_cast<kesdata::SYSTEMS_Record*>(&callers)).text())
        << f.name;
  EXPECT_EQ(firstDifference(before, dumpAll()), "");
  EXPECT_FALSE(rt::inTransaction());
}

// The file cabinet keeps an account's notes under NOTE:FileName "GLMaster" with the account in
// NOTE:EntityID, and its documents under IMG:Type "GLMaster" with the account in IMG:StringID: both follow
// the account to its new number, by the rules of every other account field (an exception ending, nothing
// but accounts of the old length); the notes and documents of other records keep their IDs.
TEST_F(Lengthening, AnAccountsNotesAndDocumentsFollowItsNewNumber) {
  rt::LOGOUT(5, {&kesdata::SYSTEMS_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::CLEAR(kesdata::SYSTEMS_DECL);
  kesdata::SYS.Segment1Digits = 4;
  kesdata::SYS.Segment2Digits = 2;
  support::ADD(kesdata::SYSTEMS_DECL);
  rt::CLEAR(kesdata::GLMASTER_DECL);
  for (const char* account : {"100001", "100005"}) {
    kesdata::GLM.AccountNumber = account;
    support::ADD(kesdata::GLMASTER_DECL);
  }
  struct Row {
    const char* owner;  // NOTE:FileName, IMG:Type
    const char* id;     // NOTE:EntityID, IMG:StringID
    const char* after;
  };
  const Row notes[] = {
      {"GLMaster", "100001", "10000100"}, {"GLMaster", "100005", "10000005"}, {"GLMaster", "1000", "1000"},
      {"GLMaster", "", ""},               {"GLMaster", "100001-A", "100001-A"}, {"INMaster", "100001", "100001"},
      {"CMMaster", "100005", "100005"},
  };
  const Row documents[] = {
      {"GLMaster", "100001", "10000100"}, {"GLMaster", "100005", "10000005"}, {"GLMaster", "1000001", "1000001"},
      {"GLMaster", "", ""},               {"JCHeader", "100001", "100001"},   {"INMaster", "100005", "100005"},
      {"APVendor", "", ""},
  };
  rt::ULong id = 0;
  for (const Row& r : notes) {
    rt::CLEAR(kesdata::NOTES_DECL);
    kesdata::NOTE.RecordID = ++id;
    kesdata::NOTE.FileName = r.owner;
    kesdata::NOTE.EntityID = r.id;
    support::ADD(kesdata::NOTES_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  }
  // A vendor's note names it by number alone; a job's note by its job number, here of six characters.
  rt::CLEAR(kesdata::NOTES_DECL);
  kesdata::NOTE.RecordID = ++id;
  kesdata::NOTE.VendorID = 100001;
  support::ADD(kesdata::NOTES_DECL);
  kesdata::NOTE.RecordID = ++id;
  kesdata::NOTE.VendorID = 0;
  kesdata::NOTE.JobID = "100001";
  support::ADD(kesdata::NOTES_DECL);
  id = 0;
  for (const Row& r : documents) {
    rt::CLEAR(kesdata::IMAGES_DECL);
    kesdata::IMG.RecordID = static_cast<rt::Long>(++id);
    kesdata::IMG.Type = r.owner;
    kesdata::IMG.StringID = r.id;
    kesdata::IMG.NumericID = std::string_view(r.owner) == "APVendor" ? 100001 : 0;
    support::ADD(kesdata::IMAGES_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  }
  rt::COMMIT();
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  loadCallersOptions();
  kesm2::AccountLengthening rule = fixtureRule();
  const std::vector<kesm2::ExceptionEnding> endings{ending("5", "005")};
  rule.exceptions = endings;
  const LengtheningResult result = run(rule);
  ASSERT_EQ(result.outcome, LengtheningResult::Done) << result.message;

  std::vector<std::string> expected, stored;
  for (const Row& r : notes) expected.push_back(std::string(r.owner) + " " + r.after);
  expected.insert(expected.end(), {"vendor 100001", "job 100001"});
  stored = support::fileRows(kesdata::NOTES_DECL, [] {
    if (kesdata::NOTE.VendorID) return "vendor " + std::to_string(kesdata::NOTE.VendorID);
    if (!kesdata::NOTE.JobID.blank()) return "job " + kesdata::NOTE.JobID.clip();
    return kesdata::NOTE.FileName.clip() + " " + kesdata::NOTE.EntityID.clip();
  });
  EXPECT_EQ(stored, expected);
  expected.clear();
  for (const Row& r : documents) expected.push_back(std::string(r.owner) + " " + r.after);
  expected.back() += " 100001";  // the vendor's document keeps its vendor
  stored = support::fileRows(kesdata::IMAGES_DECL, [] {
    const std::string owner = kesdata::IMG.Type.clip() + " " + kesdata::IMG.StringID.clip();
    return kesdata::IMG.NumericID ? owner + " " + std::to_string(kesdata::IMG.NumericID) : owner;
  });
  EXPECT_EQ(stored, expected);
}

TEST_F(Lengthening, ChunkedLedgerIsConvertedWholeWithItsProgress) {
  for (int rows : {5000, 10000}) {
    SCOPED_TRACE(rows);
    reopen();
    for (const rt::FileDecl* f : kesm2::lengtheningFiles()) {
      rt::LOGOUT(5, {f});
      for (rt::SET(*f), rt::NEXT(*f); rt::ErrorCode() == 0; rt::SET(*f), rt::NEXT(*f)) support::DELETE(*f);
      rt::COMMIT();
    }
    fillFixture(rows);
    const Dump before = dumpAll();
    loadCallersOptions();
    progress = {};
    ASSERT_EQ(run(fixtureRule()).outcome, LengtheningResult::Done);
    EXPECT_EQ(firstDifference(expectedAfter(before), dumpAll()), "");
    // GLTRANS holds rows + 3 records, PRDETAIL 4: one whole-run step per full chunk of 5000, one per file
    // step (APDETAIL and APDETB one each), one for the views, one for the options.
    const int chunks = rows / 5000;
    EXPECT_DOUBLE_EQ(progress.wholeStep, 100.0 / ((rows + 7) / 5000.0 + 65));
    EXPECT_NEAR(progress.whole, progress.wholeStep * (78 + chunks), 1e-9);
    EXPECT_GT(progress.whole, 100.0) << "the 65 of the step formula is fewer than the steps that advance it";
    EXPECT_FALSE(progress.chunkShown);
  }
}

TEST_F(Lengthening, AccountsThatCollideEndTheRunWithNothingChanged) {
  fillFixture();
  rt::CLEAR(kesdata::GLMASTER_DECL);
  for (const char* account : {"100000", "100005"}) {
    kesdata::GLM.AccountNumber = account;
    support::ADD(kesdata::GLMASTER_DECL);
  }
  const Dump before = dumpAll();
  loadCallersOptions();
  const kesdata::SYSTEMS_Record callers = kesdata::SYS;
  kesm2::AccountLengthening rule = fixtureRule();
  // 100005 ends in 5 and becomes 10000 + "000"; 100000 gains "00": both 10000000.
  const std::vector<kesm2::ExceptionEnding> endings{ending("5", "000")};
  rule.exceptions = endings;
  const LengtheningResult result = run(rule);
  EXPECT_EQ(result.outcome, LengtheningResult::Failed);
  EXPECT_EQ(result.message, "Creates Duplicate Key Converting GLMaster");
  EXPECT_EQ(kesdata::SYS.Unnamed0574, callers.Unnamed0574) << "the caller's options are given back unchanged";
  EXPECT_EQ(firstDifference(before, dumpAll()), "");
}

TEST_F(Lengthening, SecondStationHoldingTheDataSetRefusesTheRun) {
  fillFixture();
  const Dump before = dumpAll();
  loadCallersOptions();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const LengtheningResult result = run(fixtureRule());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(result.outcome, LengtheningResult::Refused);
  EXPECT_EQ(result.message, "APBatch");
  EXPECT_EQ(firstDifference(before, dumpAll()), "");
}

TEST_F(Lengthening, WriteFailureInsideTheLedgerRollsEverythingBack) {
  fillFixture(10000);
  const Dump before = dumpAll();
  files.reset();
  kesdata::closeCompany();
  {
    storetest::FaultVfs vfs;
    kesdata::openCompany(data);
    open();
    loadCallersOptions();
    // A small page cache makes the transaction spill its changed pages while the ledger is rewritten, so
    // that the failing write comes inside the pass, not only at the commit.
    sqlite3_exec(rt::threadConnection(), "PRAGMA cache_size=20", nullptr, nullptr, nullptr);
    progress.redisplay = [this] {
      if (progress.fileName == "GLTrans" && progress.file > 50) storetest::faults().writes = SQLITE_IOERR_WRITE;
    };
    const LengtheningResult result = run(fixtureRule());
    storetest::faults().writes = 0;
    EXPECT_EQ(result.outcome, LengtheningResult::Failed);
    // The spilled page fails on the next statement of the pass: the write back or the next read.
    EXPECT_EQ(result.message.rfind("File System Error ", 0), 0u) << result.message;
    EXPECT_NE(result.message.find(" GLTrans (disk I/O error)"), std::string::npos) << result.message;
    EXPECT_EQ(kesdata::ACCNUMLEN[0], 0);
    files.reset();
    kesdata::closeCompany();
  }
  EXPECT_EQ(integrity(db()), "ok");
  kesdata::openCompany(data);
  open();
  EXPECT_EQ(firstDifference(before, dumpAll()), "");
}

// Run only as the child of the test below: opens the company, runs the lengthening and, when it reaches the
// named file (GLTrans: half of it), says so on the pipe it was given and waits to be killed, or goes on
// ("Systems": the commit) and waits after the run.
TEST(LengtheningChild, DISABLED_RunUntilKilled) {
  const char* dir = std::getenv("KESM2_ACCTLEN_DIR");
  const char* stop = std::getenv("KESM2_ACCTLEN_STOP");
  if (!dir || !stop || !std::getenv("KESM2_ACCTLEN_PIPE")) GTEST_SKIP() << "runs only as a child";
  kesdata::openCompany(dir);
  kesdata::USERID = "ADM";  // the parent's user, with the setup right
  rt::OpenFiles files(kesm2::lengtheningFiles());
  loadCallersOptions();
  LengtheningProgress progress;
  bool said = false;
  progress.redisplay = [&] {
    if (said || progress.fileName != stop || (progress.fileName == "GLTrans" && progress.file < 50)) return;
    said = true;
    ASSERT_TRUE(support::tellParent("KESM2_ACCTLEN_PIPE"));
    if (progress.fileName != "Systems") support::waitToBeKilled();
  };
  const LengtheningResult result = kesm2::lengthenAccounts(fixtureRule(), kCompanyCode, progress);
  ASSERT_EQ(result.outcome, LengtheningResult::Done) << result.message;
  support::waitToBeKilled();
}

TEST_F(Lengthening, KilledRunLeavesEveryFileAsBeforeOrAsAWholeRun) {
  fillFixture(10000);
  const Dump before = dumpAll();
  loadCallersOptions();
  const Dump whole = expectedAfter(before);
  struct Kill {
    const char* at;
    int delayMs;
  } kills[] = {{"APInv", 0}, {"GLTrans", 0}, {"Systems", 0}, {"Systems", 3}, {"Systems", 10}, {"Systems", 40}};
  int committed = 0;
  for (const Kill& k : kills) {
    SCOPED_TRACE(std::string(k.at) + " +" + std::to_string(k.delayMs) + "ms");
    files.reset();
    kesdata::closeCompany();
    // The kill comes when the child says it reached its point (and the delay after that), however long
    // a loaded machine takes to get there.
    support::ChildSignal reachedPoint;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      reachedPoint.inChild("KESM2_ACCTLEN_PIPE");
      setenv("KESM2_ACCTLEN_DIR", data.c_str(), 1);
      setenv("KESM2_ACCTLEN_STOP", k.at, 1);
      execl("/proc/self/exe", "test_setup_structure", "--gtest_also_run_disabled_tests",
            "--gtest_filter=LengtheningChild.DISABLED_RunUntilKilled", static_cast<char*>(nullptr));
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
    EXPECT_EQ(integrity(db()), "ok");
    kesdata::openCompany(data);
    open();
    const Dump now = dumpAll();
    const std::string fromBefore = firstDifference(before, now);
    const std::string fromWhole = firstDifference(whole, now);
    if (std::string(k.at) != "Systems") {
      EXPECT_EQ(fromBefore, "");
    }
    EXPECT_TRUE(fromBefore.empty() || fromWhole.empty()) << "a mix: " << fromBefore << " / " << fromWhole;
    if (fromWhole.empty()) {
      ++committed;
      break;  // a committed run leaves nothing for the later kills to interrupt
    }
  }
  RecordProperty("killed runs found committed", committed);
}

}  // namespace
}  // namespace structure_test
