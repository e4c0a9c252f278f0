// Writes outside a transaction that find the write lock taken: they wait, this process's writers in turn,
// and give up with 32, writing nothing, only when another station keeps the lock past the bound.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/runtime/store/write_wait.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

// A thread that writes in a loop frees the lock only for the instant between two of its writes; a wait
// that looks now and then would miss it until the loop ends. The writers of one process take the lock in
// turn: each of this thread's writes waits for at most one of the loop's.
TEST_F(StoreTest, WritesWaitTheirTurnWhileAnotherThreadWritesInALoop) {
  std::atomic<bool> done{false};
  std::atomic<int> loopWrites{0}, loopErrors{0};
  std::thread loop([&] {
    rt::OPEN(TLINK_DECL);
    for (unsigned id = 1; !done && id < 1000000; ++id) {
      rt::CLEAR(TLINK_DECL);
      TLK.LinkId = id;
      rt::ADD(TLINK_DECL);
      ++(rt::ErrorCode() ? loopErrors : loopWrites);
    }
  });
  while (loopWrites < 50) std::this_thread::yield();
  std::vector<unsigned> added;
  for (int i = 0; i < 40; ++i) {
    rt::CLEAR(TITEM_DECL);
    rt::AUTOINC(TITEM_DECL);
    if (rt::ErrorCode() == 0) rt::ADD(TITEM_DECL);
    if (rt::ErrorCode() != 0) {
      ADD_FAILURE() << "write " << i << " gave " << rt::ErrorCode();
      break;
    }
    added.push_back(TIT.Id);
  }
  done = true;
  loop.join();
  EXPECT_EQ(loopErrors, 0);
  rt::SET(TIT_Key::KeyId);
  EXPECT_EQ(readAll(), added);
}

// Another station holds the write lock past the bound: each kind of write gives 32 and leaves the data set
// as it was (no record, no changed field, no auto-number used up); once the lock is free the same write
// goes through.
TEST_F(StoreTest, WriteBlockedPastTheBoundFailsWith32AndWritesNothing) {
  ASSERT_EQ(addItem(5, "kept", 1), 0);
  rt::CLEAR(TITEM_DECL);
  ASSERT_EQ(rt::AUTOINC(TITEM_DECL), 6);
  const auto getKept = [] {
    rt::CLEAR(TITEM_DECL);
    TIT.Id = 5;
    rt::GET(TIT_Key::KeyId);
  };
  struct Write {
    const char* name;
    std::function<void()> write;
  } writes[] = {
      {"ADD", [] { rt::CLEAR(TITEM_DECL); TIT.Id = 3; rt::ADD(TITEM_DECL); }},
      {"PUT", [&] { getKept(); TIT.Amount = 2; rt::PUT(TITEM_DECL); }},
      {"AUTOINC", [] { rt::CLEAR(TITEM_DECL); rt::AUTOINC(TITEM_DECL); }},
      {"DELETE", [&] { getKept(); rt::DELETE(TITEM_DECL); }},
  };
  const std::chrono::milliseconds previousWait = rt::writeWait();
  rt::setWriteWait(std::chrono::milliseconds(200));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  long long autoNumber = 0;
  for (const Write& w : writes) {
    SCOPED_TRACE(w.name);
    const long long records = rt::RECORDS(TITEM_DECL);
    getKept();
    const int amount = TIT.Amount;
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    w.write();
    EXPECT_EQ(rt::ErrorCode(), rt::kFileLocked);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(rt::RECORDS(TITEM_DECL), records);
    getKept();
    EXPECT_EQ(rt::ErrorCode(), 0);
    EXPECT_EQ(TIT.Amount, amount);
    w.write();
    EXPECT_EQ(rt::ErrorCode(), 0);
    if (std::string(w.name) == "AUTOINC") autoNumber = TIT.Id;
  }
  sqlite3_close(other);
  rt::setWriteWait(previousWait);
  EXPECT_EQ(autoNumber, 7) << "the auto-number refused while the lock was held is not used up";
  rt::SET(TIT_Key::KeyId);
  EXPECT_EQ(readAll(), std::vector<unsigned>{3});
}

}  // namespace
}  // namespace storetest
