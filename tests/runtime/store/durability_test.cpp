// Failures in the middle of a transaction leave the data set as it was before it: an I/O error injected
// through a failing VFS, and a writer process killed with SIGKILL.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>

#include "tests/runtime/store/fault_vfs.h"
#include "tests/runtime/store/test_files.h"
#include "tests/support/child_signal.h"

namespace storetest {
namespace {

// Both cases commit one record, break a larger transaction before it can commit, then reopen the
// data set and expect that record alone. The first sets the write fault only around COMMIT, so the
// 299 adds and the PUT before it succeed; the store is closed before the VFS goes, since its
// connections still use it. The second forks and runs this same binary as the disabled test, which
// takes the database path from the environment and skips itself without it.
TEST_F(StoreTest, IoErrorInsideATransactionLeavesTheDataSetAsBefore) {
  ASSERT_EQ(addItem(1, "kept", 1), 0);
  rt::closeStore();
  auto vfs = std::make_unique<FaultVfs>();
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  rt::LOGOUT(5, {&TITEM_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  for (unsigned id = 2; id <= 300; ++id) ASSERT_EQ(addItem(id, std::string(18, 'x'), 2), 0);
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  TIT.Name = "lost";
  rt::PUT(TITEM_DECL);
  faults().writes = SQLITE_IOERR_WRITE;
  rt::COMMIT();
  faults().writes = 0;
  EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);
  EXPECT_EQ(rt::Error(), "File System Error");
  EXPECT_NE(rt::FileErrorCode(), 0);
  EXPECT_FALSE(rt::FileError().empty());
  EXPECT_FALSE(rt::inTransaction());
  rt::closeStore();
  vfs.reset();

  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(TIT.Name.clip(), "kept");
}

// Run only as a child process by the test below: writes a large transaction, says so, and waits to be killed.
TEST(StoreChild, DISABLED_WriteInTransactionAndWait) {
  const char* db = std::getenv("KESM2_STORE_CHILD_DB");
  if (!db || !std::getenv("KESM2_STORE_CHILD_PIPE")) GTEST_SKIP() << "runs only as the child of KilledWriter";
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  rt::LOGOUT(5, {&TITEM_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  // The 30,000 rows, Ids 100 to 30099, have to outgrow SQLite's page cache, so that pages reach
  // the WAL file with nothing committed; the parent checks that file's size.
  for (unsigned id = 100; id < 30100; ++id) {
    rt::CLEAR(TITEM_DECL);
    TIT.Id = id;
    TIT.Name = "child row";
    rt::ADD(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  ASSERT_TRUE(support::tellParent("KESM2_STORE_CHILD_PIPE"));
  support::waitToBeKilled();
}

TEST_F(StoreTest, WriterKilledInTheMiddleOfALargeTransactionLeavesTheDataSetAsBefore) {
  ASSERT_EQ(addItem(1, "before"), 0);
  support::ChildSignal written;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    written.inChild("KESM2_STORE_CHILD_PIPE");
    setenv("KESM2_STORE_CHILD_DB", db.c_str(), 1);
    // The child starts a fresh program at once, because an SQLite connection must not be used
    // across a fork.
    execl("/proc/self/exe", "test_store", "--gtest_also_run_disabled_tests", "--gtest_filter=StoreChild.DISABLED_WriteInTransactionAndWait", static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and static destructors copied
    // from the parent.
    _exit(127);
  }
  written.inParent();
  const bool childWrote = written.childReached();
  // Killed and reaped before anything is asserted, so that a failed check leaves no child behind.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(childWrote) << "the child never finished writing";
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_GT(std::filesystem::file_size(db + "-wal"), 0u);  // the child had written pages of its transaction
  // The connection opened before the fork must not see the uncommitted pages either.
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
  rt::closeStore();
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
  EXPECT_EQ(addItem(2, "after"), 0);
  sqlite3* check = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &check), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(check, "PRAGMA integrity_check", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
  sqlite3_finalize(stmt);
  sqlite3_close(check);
}

}  // namespace
}  // namespace storetest
