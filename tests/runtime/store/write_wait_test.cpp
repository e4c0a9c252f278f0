// Writes outside a transaction that find the write lock taken: they wait, this process's writers in turn,
// and give up with 32, writing nothing, only when another station keeps the lock past the bound.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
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

// Another station holds the data set's write lock longer than a step waits: the step's transaction
// (rt::beginStepTransaction, the suite's logout of 5 seconds) gives up with 32 while the lock is still
// held, having waited for it, and writes nothing; the single writes waiting for the same lock beside it (an
// ADD, and a transaction of one write's own), 30 seconds each, wait on and are written once the other
// station lets go.
TEST_F(StoreTest, AStepGivesUpAtItsLogoutWaitWhileSingleWritesWaitOn) {
  ASSERT_EQ(rt::writeWait(), std::chrono::seconds(30));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  struct Writer {
    std::promise<int> done;
    std::future<int> result = done.get_future();
    std::thread thread;
  };
  const auto write = [](Writer& w, std::function<int()> body) {
    w.thread = std::thread([&w, body = std::move(body)] { w.done.set_value(body()); });
  };
  const auto added = [](unsigned id) {
    rt::OPEN(TITEM_DECL);
    rt::CLEAR(TITEM_DECL);
    TIT.Id = id;
    TIT.Name = "waited";
    rt::ADD(TITEM_DECL);
    return rt::ErrorCode();
  };
  Writer before, step, after;
  write(before, [&] { return added(1); });
  std::chrono::steady_clock::duration stepWaited{};
  write(step, [&] {
    rt::OPEN(TITEM_DECL);
    const auto began = std::chrono::steady_clock::now();
    rt::beginStepTransaction({&TITEM_DECL});
    stepWaited = std::chrono::steady_clock::now() - began;
    const int code = rt::ErrorCode();
    if (code == 0) {
      rt::CLEAR(TITEM_DECL);
      TIT.Id = 2;
      rt::ADD(TITEM_DECL);
      rt::COMMIT();
    }
    return code;
  });
  write(after, [&] {
    rt::OPEN(TITEM_DECL);
    rt::beginWriteTransaction({&TITEM_DECL});
    if (const int code = rt::ErrorCode()) return code;
    const int code = added(3);
    rt::COMMIT();
    return code != 0 ? code : rt::ErrorCode();
  });

  // A bounded wait for the step to give up: one that waited as long as a single write would still wait.
  const bool gaveUp = step.result.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  EXPECT_TRUE(gaveUp) << "the step waits as long as a single write";
  const bool singlesWaiting = before.result.wait_for(std::chrono::seconds(0)) == std::future_status::timeout &&
                              after.result.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  for (Writer* w : {&before, &step, &after}) w->thread.join();
  EXPECT_TRUE(singlesWaiting) << "a single write gave up with the step";
  EXPECT_EQ(step.result.get(), rt::kFileLocked);
  EXPECT_GE(stepWaited, std::chrono::milliseconds(4500)) << "the step gave up without waiting its 5 seconds";
  EXPECT_EQ(before.result.get(), 0);
  EXPECT_EQ(after.result.get(), 0);
  rt::SET(TIT_Key::KeyId);
  EXPECT_EQ(readAll(), (std::vector<unsigned>{1, 3}));
}

}  // namespace
}  // namespace storetest
