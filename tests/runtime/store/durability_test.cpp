// Failures in the middle of a transaction leave the data set as it was before it: an I/O error injected
// through a failing VFS, and a writer process killed with SIGKILL.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

// A VFS over the default one whose writes and syncs fail while `failing` is set.
std::atomic<bool> failing{false};
sqlite3_vfs* realVfs = nullptr;

struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int fClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); }
int fWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  return failing ? SQLITE_IOERR_WRITE : real(f)->pMethods->xWrite(real(f), p, n, o);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 s) { return failing ? SQLITE_IOERR_TRUNCATE : real(f)->pMethods->xTruncate(real(f), s); }
int fSync(sqlite3_file* f, int flags) { return failing ? SQLITE_IOERR_FSYNC : real(f)->pMethods->xSync(real(f), flags); }
int fFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int fLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int fUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int fCheck(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int fControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int fSector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return real(f)->pMethods->xShmMap(real(f), i, s, e, p); }
int fShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void fShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }

const sqlite3_io_methods faultMethods = {2,        fClose,   fRead,     fWrite,    fTruncate,   fSync,    fFileSize,
                                         fLock,    fUnlock,  fCheck,    fControl,  fSector,     fDevice,  fShmMap,
                                         fShmLock, fShmBarrier, fShmUnmap, nullptr, nullptr};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<FaultFile*>(file);
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
  f->base.pMethods = f->real->pMethods ? &faultMethods : nullptr;
  return rc;
}
int vDelete(sqlite3_vfs*, const char* n, int s) { return realVfs->xDelete(realVfs, n, s); }
int vAccess(sqlite3_vfs*, const char* n, int fl, int* r) { return realVfs->xAccess(realVfs, n, fl, r); }
int vFull(sqlite3_vfs*, const char* n, int size, char* out) { return realVfs->xFullPathname(realVfs, n, size, out); }
int vRandom(sqlite3_vfs*, int n, char* out) { return realVfs->xRandomness(realVfs, n, out); }
int vSleep(sqlite3_vfs*, int us) { return realVfs->xSleep(realVfs, us); }
int vTime(sqlite3_vfs*, double* t) { return realVfs->xCurrentTime(realVfs, t); }
int vError(sqlite3_vfs*, int n, char* s) { return realVfs->xGetLastError(realVfs, n, s); }

sqlite3_vfs* faultVfs() {
  static sqlite3_vfs vfs = [] {
    realVfs = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v{};
    v.iVersion = 1;
    v.szOsFile = static_cast<int>(sizeof(FaultFile)) + realVfs->szOsFile;
    v.mxPathname = realVfs->mxPathname;
    v.zName = "kesm2-fault";
    v.xOpen = vOpen;
    v.xDelete = vDelete;
    v.xAccess = vAccess;
    v.xFullPathname = vFull;
    v.xDlOpen = nullptr;
    v.xRandomness = vRandom;
    v.xSleep = vSleep;
    v.xCurrentTime = vTime;
    v.xGetLastError = vError;
    return v;
  }();
  return &vfs;
}

TEST_F(StoreTest, IoErrorInsideATransactionLeavesTheDataSetAsBefore) {
  ASSERT_EQ(addItem(1, "kept", 1), 0);
  rt::closeStore();
  sqlite3_vfs_register(faultVfs(), 1);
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
  failing = true;
  rt::COMMIT();
  failing = false;
  EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);
  EXPECT_EQ(rt::Error(), "File System Error");
  EXPECT_NE(rt::FileErrorCode(), 0);
  EXPECT_FALSE(rt::FileError().empty());
  EXPECT_FALSE(rt::inTransaction());
  rt::closeStore();
  sqlite3_vfs_unregister(faultVfs());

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
  const char* flag = std::getenv("KESM2_STORE_CHILD_FLAG");
  if (!db || !flag) GTEST_SKIP() << "runs only as the child of KilledWriter";
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  rt::LOGOUT(5, {&TITEM_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  for (unsigned id = 100; id < 30100; ++id) {
    rt::CLEAR(TITEM_DECL);
    TIT.Id = id;
    TIT.Name = "child row";
    rt::ADD(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  std::ofstream(flag) << "written\n";
  std::this_thread::sleep_for(std::chrono::seconds(120));
}

TEST_F(StoreTest, WriterKilledInTheMiddleOfALargeTransactionLeavesTheDataSetAsBefore) {
  ASSERT_EQ(addItem(1, "before"), 0);
  std::string flag = dir + "/written";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("KESM2_STORE_CHILD_DB", db.c_str(), 1);
    setenv("KESM2_STORE_CHILD_FLAG", flag.c_str(), 1);
    execl("/proc/self/exe", "test_store", "--gtest_also_run_disabled_tests", "--gtest_filter=StoreChild.DISABLED_WriteInTransactionAndWait", static_cast<char*>(nullptr));
    _exit(127);
  }
  bool written = false;
  for (int i = 0; i < 600 && !written; ++i) {
    written = std::filesystem::exists(flag);
    if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(written) << "the child never finished writing";
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_GT(std::filesystem::file_size(db + "-wal"), 0u);  // the child had written pages of its transaction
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
