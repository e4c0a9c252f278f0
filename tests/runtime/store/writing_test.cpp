// ADD/PUT/DELETE, duplicate keys, changed records, auto-numbers and per-thread buffers.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/scan.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {


TEST_F(StoreTest, DuplicateUniqueKeyFailsWith40AndChangesNothing) {
  ASSERT_EQ(addItem(1, "First", 10), 0);
  EXPECT_EQ(addItem(1, "Second", 20), rt::kDuplicateKey);
  EXPECT_EQ(rt::Error(), "Creates Duplicate Key");
  EXPECT_EQ(rt::fileErrorMessage("Inserting", TITEM_DECL), "Creates Duplicate Key Inserting TItem");
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(TIT.Name.clip(), "First");
  // A PUT that would repeat a unique key fails the same way and leaves the record as it was.
  ASSERT_EQ(addItem(2, "Other"), 0);
  TIT.Id = 1;
  rt::PUT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 40);
  TIT.Id = 2;
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(TIT.Name.clip(), "Other");
}

// A row the data set refuses for another reason than a repeated key (a check, a trigger) is no duplicate:
// the message says what refused it.
TEST_F(StoreTest, ARowRefusedForAnotherReasonThanItsKeyIsNoDuplicate) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE INSERT ON TITEM WHEN NEW.Name = 'refused' "
                         "BEGIN SELECT RAISE(ABORT, 'the row was refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  ASSERT_EQ(addItem(1, "First"), 0);
  EXPECT_EQ(addItem(2, "refused"), rt::kFileSystemError);
  EXPECT_EQ(rt::fileErrorMessage("Inserting", TITEM_DECL), "File System Error Inserting TItem (the row was refused)");
  EXPECT_EQ(addItem(1, "again"), rt::kDuplicateKey);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
}

// After a rewrite the record as read is the record written, every byte of it: the fields the PUT wrote, those
// it left alone and the bytes between the fields, so that a window comparing its buffer with it sees no change.
TEST_F(StoreTest, TheRecordAsReadAfterARewriteIsTheRecordWritten) {
  ASSERT_EQ(addItem(1, "First", 10, 1250), 0);
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  ASSERT_EQ(rt::ErrorCode(), 0);
  // The bytes no field holds, set apart from what the read left in them.
  std::vector<bool> held(TITEM_DECL.layout.size(), false);
  for (const rt::FieldInfo& f : TITEM_DECL.layout.fields())
    for (std::size_t i = 0; i < f.elemSize * static_cast<std::size_t>(f.dims > 0 ? f.dims : 1); ++i) held[f.offset + i] = true;
  ASSERT_NE(std::count(held.begin(), held.end(), false), 0) << "the items' record has bytes between its fields";
  auto* buffer = static_cast<unsigned char*>(TITEM_DECL.buffer());
  for (std::size_t i = 0; i < held.size(); ++i)
    if (!held[i]) buffer[i] = static_cast<unsigned char>(buffer[i] ^ 0x5A);
  for (const bool changeName : {true, false}) {
    SCOPED_TRACE(changeName ? "the name changed" : "the amount changed");
    if (changeName) TIT.Name = "Renamed";
    else TIT.Amount = 25;
    rt::PUT(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    const rt::RecordAsRead read = rt::recordAsRead(TITEM_DECL);
    ASSERT_TRUE(read.valid());
    EXPECT_EQ(std::memcmp(read.bytes().data(), buffer, read.bytes().size()), 0);
  }
}

TEST_F(StoreTest, PutAndDeleteActOnTheCurrentRecord) {
  rt::PUT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotAvailable);
  ASSERT_EQ(addItem(1, "a"), 0);
  TIT.Name = "changed";
  rt::PUT(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  TIT.Name = "again";  // a second PUT of the same record is no conflict
  rt::PUT(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::DELETE(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::DELETE(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 33);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 0);
}

TEST_F(StoreTest, PutOverARecordChangedByAnotherStationFailsWith89) {
  ASSERT_EQ(addItem(1, "mine", 1), 0);
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  std::thread other([] {
    rt::OPEN(TITEM_DECL);
    TIT.Id = 1;
    rt::GET(TIT_Key::KeyId);
    TIT.Amount = 99;
    rt::PUT(TITEM_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0);
  });
  other.join();
  TIT.Amount = 2;
  rt::PUT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordChanged);
  EXPECT_EQ(rt::Error(), "Record Changed By Another Station");
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(TIT.Amount, 99);
}

TEST_F(StoreTest, AutoNumbersNeverRepeatAcrossThreads) {
  ASSERT_EQ(addItem(41, "existing"), 0);  // numbering continues above the highest stored value
  constexpr int kThreads = 4, kEach = 100;
  std::vector<std::vector<unsigned>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &got] {
      rt::OPEN(TITEM_DECL);
      for (int i = 0; i < kEach; ++i) {
        rt::CLEAR(TITEM_DECL);
        long long n = rt::AUTOINC(TITEM_DECL);
        ASSERT_EQ(rt::ErrorCode(), 0);
        ASSERT_EQ(TIT.Id, static_cast<unsigned>(n));
        if (i % 3 == 0) continue;  // a primed number that is never used is not given again
        TIT.Name = "t" + std::to_string(t);
        rt::ADD(TITEM_DECL);
        ASSERT_EQ(rt::ErrorCode(), 0);
        got[static_cast<std::size_t>(t)].push_back(TIT.Id);
      }
    });
  for (auto& th : threads) th.join();
  std::set<unsigned> all;
  for (auto& v : got)
    for (unsigned id : v) {
      EXPECT_GT(id, 41u);
      EXPECT_TRUE(all.insert(id).second) << "number " << id << " given twice";
    }
  rt::CLEAR(TITEM_DECL);
  EXPECT_GT(rt::AUTOINC(TITEM_DECL), 41 + kThreads * kEach);
}

TEST_F(StoreTest, EachThreadHasItsOwnBuffersAndPosition) {
  for (unsigned id = 1; id <= 6; ++id) ASSERT_EQ(addItem(id, "x"), 0);
  rt::SET(TIT_Key::KeyId);
  rt::NEXT(TITEM_DECL);
  rt::NEXT(TITEM_DECL);
  TIT.Name = "main's";
  std::thread other([] {
    EXPECT_EQ(TIT.Id, 0u);  // a fresh buffer
    EXPECT_FALSE(rt::isOpen(TITEM_DECL));
    rt::OPEN(TITEM_DECL);
    rt::SET(TIT_Key::KeyId);
    for (int i = 0; i < 5; ++i) rt::NEXT(TITEM_DECL);
    EXPECT_EQ(TIT.Id, 5u);
    TIT.Name = "other's";
  });
  other.join();
  EXPECT_EQ(TIT.Name.clip(), "main's");
  rt::NEXT(TITEM_DECL);
  EXPECT_EQ(TIT.Id, 3u);
}

TEST_F(StoreTest, TransactionOverSeveralFilesCommitsAllOrNothing) {
  ASSERT_EQ(addItem(1, "before"), 0);
  auto write = [&](unsigned id) {
    addItem(id, "in transaction");
    rt::CLEAR(TLINK_DECL);
    TLK.LinkId = id;
    TLK.ItemId = id;
    rt::ADD(TLINK_DECL);
    rt::CLEAR(TITEM_DECL);
    TIT.Id = 1;
    rt::GET(TIT_Key::KeyId);
    TIT.Name = "changed";
    rt::PUT(TITEM_DECL);
  };
  rt::LOGOUT(5, {&TITEM_DECL, &TLINK_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::LOGOUT(5, {&TITEM_DECL});
  EXPECT_EQ(rt::ErrorCode(), rt::kLogoutActive);
  write(2);
  rt::ROLLBACK();
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
  EXPECT_EQ(rt::RECORDS(TLINK_DECL), 0);
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(TIT.Name.clip(), "before");

  rt::LOGOUT(5, {&TITEM_DECL, &TLINK_DECL});
  write(3);
  rt::COMMIT();
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 2);
  EXPECT_EQ(rt::RECORDS(TLINK_DECL), 1);
  rt::COMMIT();
  EXPECT_EQ(rt::ErrorCode(), rt::kNoLogoutActive);
  rt::ROLLBACK();
  EXPECT_EQ(rt::ErrorCode(), 91);
}

// A record written inside a rolled-back transaction is, after the ROLLBACK, as it was before: PUT from the
// buffer is not taken for a change by another station.
TEST_F(StoreTest, PutAfterRollbackIsNotAChangeByAnotherStation) {
  ASSERT_EQ(addItem(1, "before"), 0);
  rt::LOGOUT(5, {&TITEM_DECL});
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  TIT.Name = "in transaction";
  rt::PUT(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::ROLLBACK();
  ASSERT_EQ(rt::ErrorCode(), 0);
  TIT.Name = "after";
  rt::PUT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(TIT.Name.clip(), "after");
  // The buffer still holds what the rolled-back PUT wrote: PUT again writes it, though the buffer did not
  // change since that PUT.
  rt::LOGOUT(5, {&TITEM_DECL});
  TIT.Name = "again";
  TIT.Amount = 7;
  rt::PUT(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::ROLLBACK();
  rt::PUT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 1;
  rt::GET(keyOf(TITEM_DECL, "KeyId"));
  EXPECT_EQ(TIT.Name.clip(), "again");
  EXPECT_EQ(TIT.Amount, 7);
}

// Some failures (an interrupt, an I/O error) make the database roll the whole transaction back. The
// writes that follow must not then be written one by one, and COMMIT must not report success.
int interruptEverything(void*) { return 1; }

TEST_F(StoreTest, WritesAfterTheDatabaseRolledTheTransactionBackAreRefused) {
  struct Case {
    const char* what;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"ADD", [&] { addItem(4, "after"); }},
      {"PUT", [&] {
         rt::CLEAR(TITEM_DECL);
         TIT.Id = 1;
         rt::GET(TIT_Key::KeyId);
         TIT.Name = "after";
         rt::PUT(TITEM_DECL);
       }},
      {"DELETE", [&] {
         rt::CLEAR(TITEM_DECL);
         TIT.Id = 1;
         rt::GET(TIT_Key::KeyId);
         rt::DELETE(TITEM_DECL);
       }},
      {"AUTOINC", [&] { rt::AUTOINC(TLINK_DECL); }},
      {"CREATE", [&] { rt::CREATE(TLINK_DECL); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::CLOSE(TITEM_DECL);
    rt::CLOSE(TLINK_DECL);
    rt::CREATE(TITEM_DECL);
    rt::CREATE(TLINK_DECL);
    rt::OPEN(TITEM_DECL);
    rt::OPEN(TLINK_DECL);
    ASSERT_EQ(addItem(1, "before"), 0);
    rt::CLEAR(TLINK_DECL);
    TLK.LinkId = 7;
    rt::ADD(TLINK_DECL);
    rt::LOGOUT(5, {&TITEM_DECL, &TLINK_DECL});
    ASSERT_EQ(rt::ErrorCode(), 0);
    ASSERT_EQ(addItem(2, "in transaction"), 0);
    sqlite3_progress_handler(rt::threadConnection(), 1, interruptEverything, nullptr);
    EXPECT_NE(addItem(3, "interrupted"), 0);
    sqlite3_progress_handler(rt::threadConnection(), 0, nullptr, nullptr);
    c.write();
    EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);
    rt::COMMIT();
    EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);
    EXPECT_FALSE(rt::inTransaction());
    // The data set is as it was before the LOGOUT.
    EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
    EXPECT_EQ(rt::RECORDS(TLINK_DECL), 1);
    rt::CLEAR(TITEM_DECL);
    TIT.Id = 1;
    rt::GET(TIT_Key::KeyId);
    EXPECT_EQ(TIT.Name.clip(), "before");
  }
}

// COMMIT interrupted at each of its instructions in turn: it reports success exactly when the row is
// written, and failure exactly when it is not.
TEST_F(StoreTest, AnInterruptedCommitReportsWhatHappenedToTheTransaction) {
  struct Countdown {
    int left;
    static int tick(void* self) { return --static_cast<Countdown*>(self)->left == 0 ? 1 : 0; }
  };
  int failures = 0, successes = 0;
  for (int at = 1; at <= 40; ++at) {
    SCOPED_TRACE(at);
    const unsigned id = 100 + static_cast<unsigned>(at);
    rt::LOGOUT(5, {&TITEM_DECL});
    ASSERT_EQ(rt::ErrorCode(), 0);
    ASSERT_EQ(addItem(id, "committed?"), 0);
    Countdown countdown{at};
    sqlite3_progress_handler(rt::threadConnection(), 1, Countdown::tick, &countdown);
    rt::COMMIT();
    const int error = rt::ErrorCode();
    sqlite3_progress_handler(rt::threadConnection(), 0, nullptr, nullptr);
    EXPECT_FALSE(rt::inTransaction());
    rt::CLEAR(TITEM_DECL);
    TIT.Id = id;
    rt::GET(TIT_Key::KeyId);
    const bool written = rt::ErrorCode() == 0;
    EXPECT_EQ(error == 0, written) << "COMMIT said " << error;
    ++(error ? failures : successes);
  }
  EXPECT_GT(failures, 0);
  EXPECT_GT(successes, 0);
}

TEST_F(StoreTest, LogoutWaitsForAnotherWriterAndFailsAfterItsSeconds) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The other writer keeps its transaction: the LOGOUT gives up after its second.
  auto start = std::chrono::steady_clock::now();
  rt::LOGOUT(1, {&TITEM_DECL});
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(rt::ErrorCode(), rt::kFileLocked);
  EXPECT_FALSE(rt::inTransaction());
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  // The other writer finishes while the LOGOUT waits: the LOGOUT then starts.
  std::thread finisher([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  rt::LOGOUT(5, {&TITEM_DECL});
  EXPECT_EQ(rt::ErrorCode(), 0);
  finisher.join();
  EXPECT_TRUE(rt::inTransaction());
  rt::COMMIT();
  sqlite3_close(other);
}

TEST_F(StoreTest, WritesOutsideATransactionWaitForAWriterOnAnotherConnection) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread finisher([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(addItem(1, "waited"), 0);
  finisher.join();
  sqlite3_close(other);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
}

}  // namespace
}  // namespace storetest

namespace storetest {
namespace {

TEST_F(StoreTest, ReadingOneFileWhileWritingAnotherReadsEveryRecordOnce) {
  for (unsigned id = 1; id <= 50; ++id) ASSERT_EQ(addItem(id, "n" + std::to_string(id % 7)), 0);
  for (bool inTransaction : {false, true}) {
    rt::CLOSE(TLINK_DECL);
    rt::CREATE(TLINK_DECL);
    rt::OPEN(TLINK_DECL);
    if (inTransaction) rt::LOGOUT(5, {&TITEM_DECL, &TLINK_DECL});
    rt::SET(TIT_Key::KeyName);
    std::vector<unsigned> seen;
    for (rt::NEXT(TITEM_DECL); rt::ErrorCode() == 0; rt::NEXT(TITEM_DECL)) {
      seen.push_back(TIT.Id);
      rt::CLEAR(TLINK_DECL);
      rt::AUTOINC(TLINK_DECL);
      TLK.ItemId = TIT.Id;
      rt::ADD(TLINK_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0);
      if (TIT.Id % 5 == 0) {  // and change the record being read, moving it later in the key
        TIT.Name = "zz";
        rt::PUT(TITEM_DECL);
        ASSERT_EQ(rt::ErrorCode(), 0);
      }
    }
    if (inTransaction) rt::COMMIT();
    std::set<unsigned> unique(seen.begin(), seen.end());
    EXPECT_EQ(unique.size(), 50u) << inTransaction;
    EXPECT_EQ(rt::RECORDS(TLINK_DECL), static_cast<long long>(seen.size()));
  }
}

}  // namespace
}  // namespace storetest

namespace storetest {
namespace {

// Reading some fields only: the others (beyond the keys') keep what the buffer held, and PUT of a record
// read so writes only what the caller changed, on every record of a scan that rewrites as it goes.
TEST_F(StoreTest, ReadingSomeFieldsFillsOnlyThemAndPutWritesOnlyChanges) {
  for (unsigned id = 1; id <= 3; ++id) {
    ASSERT_EQ(addItem(id, "item" + std::to_string(id), static_cast<int>(id)), 0);
    TIT.Rate = id * 1.5;
    TIT.Totals[1] = static_cast<rt::Long>(id * 100);
    rt::PUT(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  const int rate = TITEM_DECL.layout.indexOf("Rate");
  rt::LOGOUT(1, {&TITEM_DECL});
  rt::readOnlyFields(TITEM_DECL, {rate});
  rt::CLEAR(TITEM_DECL);
  TIT.Totals[1] = -7;  // not read: stays, and is not written
  rt::Scan scan(TIT_Key::KeyId);
  std::vector<std::string> names;
  while (scan.next()) {
    names.push_back(TIT.Name.clip());  // a key's field is read
    EXPECT_EQ(TIT.Totals[1], -7);
    TIT.Rate = TIT.Rate * 2;
    rt::PUT(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  ASSERT_FALSE(scan.failed());
  rt::COMMIT();
  EXPECT_EQ(names, (std::vector<std::string>{"item1", "item2", "item3"}));
  rt::readOnlyFields(TITEM_DECL, {});
  for (unsigned id = 1; id <= 3; ++id) {
    rt::CLEAR(TITEM_DECL);
    TIT.Id = id;
    rt::GET(TIT_Key::KeyId);
    ASSERT_EQ(rt::ErrorCode(), 0);
    EXPECT_EQ(TIT.Rate, id * 3.0) << id;
    EXPECT_EQ(TIT.Totals[1], static_cast<rt::Long>(id * 100)) << id;
  }
}

// Marked: the fields not read hold the marker after each read (a reader of one sees it), and a PUT of a
// record read so writes none of them.
TEST_F(StoreTest, MarkedUnreadFieldsShowAndAreNeverWritten) {
  ASSERT_EQ(addItem(1, "item1", 5), 0);
  TIT.Totals[2] = 9;
  rt::PUT(TITEM_DECL);
  rt::OPEN(TLINK_DECL);
  rt::CLEAR(TLINK_DECL);
  TLK.LinkId = 1;
  TLK.Note = "first";
  rt::ADD(TLINK_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::readOnlyFields(TITEM_DECL, {TITEM_DECL.layout.indexOf("Rate")}, rt::UnreadFields::Marked);
  rt::readOnlyFields(TLINK_DECL, {TLINK_DECL.layout.indexOf("ItemId")}, rt::UnreadFields::Marked);
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(TIT.Amount, 5);  // a key's field is read
  EXPECT_EQ(TIT.Totals[2], 77);
  TIT.Rate = 2.5;
  rt::PUT(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::SET(TLK_Key::KeyLinkId);
  rt::NEXT(TLINK_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(TLK.Note.clip(), std::string(30, '?'));
  rt::readOnlyFields(TITEM_DECL, {});
  rt::readOnlyFields(TLINK_DECL, {});
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(TIT.Rate, 2.5);
  EXPECT_EQ(TIT.Totals[2], 9);
  rt::GET(TLK_Key::KeyLinkId);
  EXPECT_EQ(TLK.Note.clip(), "first");
}

}  // namespace
}  // namespace storetest
