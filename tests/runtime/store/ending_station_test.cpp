// A station that ends: the thread that takes its forms' rows out keeps the data set's writes to itself, so
// that no other thread saves a record the removal would leave without its rows; and the stations of the
// version before, whose lock file lies beside the data set, are asked there whether they have ended.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/stations.h"
#include "tests/runtime/store/test_files.h"
#include "tests/support/sql.h"

namespace storetest {
namespace {

// What the test's files hold, by SQL: the items and the links.
std::string filesImage() {
  return support::sqlText("SELECT Id, Name FROM TITEM ORDER BY Id") + "|" +
         support::sqlText("SELECT LinkId, ItemId FROM TLINK ORDER BY LinkId");
}

// Once a thread keeps the writes to itself, another thread's transaction begun before goes on and commits
// first, with all it wrote; every write and transaction another thread begins afterwards is refused, with
// nothing written; the keeping thread writes.
TEST_F(StoreTest, OnceAThreadKeepsTheWritesToItselfNoOtherThreadBeginsOne) {
  struct Again {
    ~Again() { rt::letEveryThreadWrite(); }
  } again;
  ASSERT_EQ(addItem(1, "kept"), 0);
  ASSERT_EQ(addLink(1, 1), 0);

  std::promise<void> begun, kept;
  std::thread before([&] {
    rt::OPEN(TITEM_DECL);
    rt::LOGOUT(5, {&TITEM_DECL});
    EXPECT_EQ(rt::ErrorCode(), 0);
    EXPECT_EQ(addItem(2, "begun before"), 0);
    begun.set_value();
    kept.get_future().wait();
    EXPECT_EQ(addItem(3, "in the same transaction"), 0);
    rt::COMMIT();
    EXPECT_EQ(rt::ErrorCode(), 0);
  });
  begun.get_future().wait();
  rt::keepWritesToThisThread();
  kept.set_value();
  // The keeping thread's transaction begins once the other's has committed.
  rt::beginWriteTransaction({&TITEM_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(support::sqlValue("SELECT group_concat(Id) FROM TITEM"), "1,2,3");
  EXPECT_EQ(addItem(4, "the keeper's"), 0);
  rt::COMMIT();
  ASSERT_EQ(rt::ErrorCode(), 0);
  before.join();

  struct Write {
    const char* name;
    std::function<void()> write;
  };
  const Write writes[] = {
      {"an ADD", [] {
         rt::CLEAR(TITEM_DECL);
         TIT.Id = 5;
         rt::ADD(TITEM_DECL);
       }},
      {"a PUT", [] {
         TIT.Id = 1;
         rt::GET(TIT_Key::KeyId);
         TIT.Name = "changed";
         rt::PUT(TITEM_DECL);
       }},
      {"a DELETE", [] {
         TIT.Id = 1;
         rt::GET(TIT_Key::KeyId);
         rt::DELETE(TITEM_DECL);
       }},
      {"a LOGOUT", [] { rt::LOGOUT(1, {&TITEM_DECL}); }},
      {"a transaction of one write's own", [] { rt::beginWriteTransaction({&TITEM_DECL}); }},
      {"a file made anew", [] { rt::CREATE(TLINK_DECL); }},
      {"a number of the data set's series", [] { rt::nextSeriesNumber("_test"); }},
  };
  const std::string image = filesImage();
  std::thread after([&] {
    rt::OPEN(TITEM_DECL);
    for (const Write& w : writes) {
      SCOPED_TRACE(w.name);
      w.write();
      EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);
      EXPECT_NE(rt::FileError().find("This station is ending"), std::string::npos) << rt::FileError();
      EXPECT_FALSE(rt::inTransaction());
    }
    rt::CLOSE(TITEM_DECL);
  });
  after.join();
  EXPECT_EQ(filesImage(), image);
  EXPECT_EQ(support::sqlValue("SELECT count(*) FROM _autonum WHERE tbl = '_test'"), "0");
}

// A station of the version before holds its number's byte in the lock file beside the data set: its rows
// stay while it does, and go once it has ended, as that file says; a file that cannot be asked keeps them.
// A station of this version holds its byte in that file too, so that those stations find it alive.
TEST_F(StoreTest, AStationOfTheVersionBeforeIsAskedInItsLockFile) {
  namespace fs = std::filesystem;
  const fs::path lockFile = dir + "/company.stations";
  const long long older = 7;  // a number the version before gives, from 1 on
  ASSERT_EQ(addItem(1, "the older station's"), 0);
  support::sqlValue(
      "CREATE TABLE _formrows (tbl TEXT NOT NULL, pos INTEGER NOT NULL, station INTEGER NOT NULL, "
      "kind INTEGER NOT NULL, PRIMARY KEY (tbl, pos)) WITHOUT ROWID");
  support::sqlValue("INSERT INTO _formrows SELECT 'TITEM', _pos, " + std::to_string(older) + ", 0 FROM TITEM");
  rt::openStore(db, testFiles());  // the open finds the notes
  rt::OPEN(TITEM_DECL);

  struct flock byte {};
  byte.l_whence = SEEK_SET;
  byte.l_len = 1;
  // The older station: its lock file, as it made it, and its byte.
  const auto lockAs = [&](long long number, short type) {
    byte.l_type = type;
    byte.l_start = number;
    return byte;
  };
  struct Case {
    const char* name;
    std::function<int()> olderStation;  // its lock file's descriptor, its byte locked (-1: none)
    bool ended;
  };
  const Case cases[] = {
      {"its byte held", [&] {
         const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
         struct flock lock = lockAs(older, F_WRLCK);
         EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
         return fd;
       }, false},
      {"its byte free", [&] {
         std::ofstream(lockFile.string()).close();
         return -1;
       }, true},
      {"a folder in the lock file's place", [&] {
         fs::create_directory(lockFile);
         return -1;
       }, false},
      {"no lock file", [] { return -1; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(lockFile);
    const int held = c.olderStation();
    const std::vector<rt::NotedFormRow> ended = rt::formRowsOfEndedStations();
    EXPECT_EQ(rt::ErrorCode(), 0);
    EXPECT_EQ(ended.size(), c.ended ? 1u : 0u);
    if (held >= 0) ::close(held);
  }

  // This station, registered while the file is there, holds its byte in it.
  fs::remove_all(lockFile);
  std::ofstream(lockFile.string()).close();
  const long long mine = rt::thisStation();
  ASSERT_NE(mine, 0);
  EXPECT_NE(mine, older);
  const int asking = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  struct flock lock = lockAs(mine, F_WRLCK);
  ASSERT_EQ(::fcntl(asking, F_OFD_GETLK, &lock), 0);
  EXPECT_EQ(lock.l_type, F_WRLCK);
  ::close(asking);
}

}  // namespace
}  // namespace storetest
