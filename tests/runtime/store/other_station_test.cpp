// What a thread reads once its user has waited (the windows run rt::beforeUserWait() at every wait) is
// what other stations committed meanwhile, whatever this thread read before the wait and however it left
// that read: no read of the store keeps the connection on its old view of the data set across the wait
// (nor so holds back the folding of the other station's log into the data set), and a read that is done
// (a scan left behind, a walk ended) keeps it on none even before. A reading cursor let go at the wait
// goes on from the record it stood on.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/store/fields_scan.h"
#include "platform/runtime/store/header_lines_scan.h"
#include "platform/runtime/store/joined_scan.h"
#include "platform/runtime/store/read_condition.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/scan.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

using rt::keyOf;

// The statements of this thread's connection still under way: each holds the connection's view of the
// data set as it was when that view began.
std::vector<std::string> statementsUnderWay() {
  std::vector<std::string> busy;
  sqlite3* db = rt::threadConnection();
  for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s != nullptr; s = sqlite3_next_stmt(db, s))
    if (sqlite3_stmt_busy(s)) busy.emplace_back(sqlite3_sql(s));
  return busy;
}

// Another station: a thread with a connection of its own renames item `id`, and the change is committed
// when it returns. Then it folds the write-ahead log into the data set as far as the readers let it:
// answers whether all of it was.
bool otherStationRenames(unsigned id, const std::string& name) {
  bool folded = false;
  std::thread station([&] {
    rt::OPEN(TITEM_DECL);
    rt::CLEAR(TITEM_DECL);
    TIT.Id = id;
    rt::GET(TIT_Key::KeyId);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    TIT.Name = name;
    rt::PUT(TITEM_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
    rt::CLOSE(TITEM_DECL);
    int logged = -1, done = -1;
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(rt::threadConnection(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &done), SQLITE_OK);
    folded = logged == done;
  });
  station.join();
  return folded;
}

// Item `id` as this thread reads it now.
std::string itemName(unsigned id) {
  rt::CLEAR(TITEM_DECL);
  TIT.Id = id;
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
  return TIT.Name.clip();
}

class OtherStationTest : public StoreTest {
 protected:
  // Items 1..5 named "a".."e", dearer as their number rises; item i named by the links 10i and 10i+1.
  void SetUp() override {
    StoreTest::SetUp();
    for (unsigned id = 1; id <= 5; ++id) {
      ASSERT_EQ(addItem(id, std::string(1, static_cast<char>('a' + id - 1)), static_cast<int>(id), id * 100), 0);
      ASSERT_EQ(addLink(10 * id, id), 0);
      ASSERT_EQ(addLink(10 * id + 1, id), 0);
    }
  }
  void TearDown() override {
    rt::readOnlyFields(TITEM_DECL, {});
    StoreTest::TearDown();
  }
};

// Every kind of read the store offers, each left as its caller leaves it; then the user waits, another
// station renames item 4, and this thread reads item 4 again. A reading cursor that stood just before
// item 4 in its order goes on to it, renamed.
TEST_F(OtherStationTest, AReadAfterTheUsersWaitSeesWhatAnotherStationCommitted) {
  struct Case {
    const char* read;
    std::function<void()> leave;
    // The reading goes on after the wait with this step, which must bring item 4 (none: nothing goes on).
    std::function<void()> goOn = {};
    // Done with when left: the connection holds no view of the data set even before the wait.
    bool done = false;
  };
  const auto next = [] { rt::NEXT(TITEM_DECL); };
  const auto previous = [] { rt::PREVIOUS(TITEM_DECL); };
  const std::vector<Case> cases = {
      {"NEXT part way in a key", [] { rt::SET(TIT_Key::KeyId); for (int i = 0; i < 3; ++i) rt::NEXT(TITEM_DECL); }, next},
      {"PREVIOUS part way in a key", [] { rt::SET(TIT_Key::KeyId); rt::PREVIOUS(TITEM_DECL); }, previous},
      {"NEXT part way in a descending key", [] { rt::SET(TIT_Key::KeyPrice); rt::NEXT(TITEM_DECL); }, next},
      {"NEXT part way in file order", [] { rt::SET(TITEM_DECL); for (int i = 0; i < 3; ++i) rt::NEXT(TITEM_DECL); }, next},
      {"NEXT from the buffer's key values", [] { TIT.Id = 3; rt::SET(TIT_Key::KeyId, TIT_Key::KeyId); rt::NEXT(TITEM_DECL); }, next},
      {"NEXT from a position", [] {
         TIT.Id = 3;
         rt::GET(TIT_Key::KeyId);
         rt::RESET(TIT_Key::KeyId, rt::POSITION(TITEM_DECL));
         rt::NEXT(TITEM_DECL);
       }, next},
      {"NEXT of some fields only", [] {
         rt::readOnlyFields(TITEM_DECL, {TITEM_DECL.layout.indexOf("Name")});
         rt::SET(TIT_Key::KeyId);
         for (int i = 0; i < 3; ++i) rt::NEXT(TITEM_DECL);
       }, next},
      {"NEXT under a read condition", [] {
         rt::SET(TIT_Key::KeyId);
         rt::readOnlyWhere(TITEM_DECL, {{.field = TITEM_DECL.layout.indexOf("Amount"), .op = rt::Comparison::Greater, .number = rt::Decimal(1)}});
         rt::NEXT(TITEM_DECL);
         rt::NEXT(TITEM_DECL);
       }, next},
      {"a scan left behind", [] { rt::Scan items(TIT_Key::KeyId); items.next(); }, {}, true},
      {"a scan of a key's first values left behind", [] { TIT.Name = "b"; rt::Scan items(TIT_Key::KeyName, rt::Scan::From{1}); items.next(); }, {}, true},
      {"GET by key", [] { TIT.Id = 2; rt::GET(TIT_Key::KeyId); }, {}, true},
      {"GET by position", [] { rt::GET(TITEM_DECL, 1); }, {}, true},
      {"RECORDS", [] { rt::RECORDS(TITEM_DECL); rt::RECORDS(TIT_Key::KeyDay); }, {}, true},
      {"a scan of some fields left behind", [] {
         TITEM_Record row;
         rt::FieldsScan items(TITEM_DECL, {TITEM_DECL.layout.indexOf("Name")}, &row);
         items.next();
       }, {}, true},
      {"a walk with the named records left behind", [] {
         rt::JoinedScan links(TLK_Key::KeyItem, {TIT_Key::KeyId, TLINK_DECL.layout.indexOf("ItemId")});
         links.next();
       }, {}, true},
      {"a walk of headers with their lines left behind", [] {
         rt::HeaderLinesScan items(TIT_Key::KeyId, {TLK_Key::KeyItem, {TITEM_DECL.layout.indexOf("Id")}});
         items.nextHeader();
         items.nextLine();
       }, {}, true},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    const std::string renamed = "renamed " + std::to_string(++round);
    for (const rt::FileDecl* file : {&TITEM_DECL, &TLINK_DECL}) {  // the round before reads nothing on
      rt::CLOSE(*file);
      rt::OPEN(*file);
    }
    rt::CLEAR(TITEM_DECL);
    c.leave();
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    if (c.done) EXPECT_EQ(statementsUnderWay(), std::vector<std::string>{}) << "a read that is done holds the data set";
    rt::beforeUserWait();
    EXPECT_EQ(statementsUnderWay(), std::vector<std::string>{}) << "the user waits while a read holds the data set";
    EXPECT_TRUE(otherStationRenames(4, renamed)) << "the waiting station holds back the folding of the log";
    if (c.goOn) {
      c.goOn();
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
      EXPECT_EQ(TIT.Id, 4u) << "the reading did not go on from where it stood";
      EXPECT_EQ(TIT.Name.clip(), renamed);
    }
    rt::readOnlyFields(TITEM_DECL, {});
    EXPECT_EQ(itemName(4), renamed);
  }
}

// A record read after the wait carries the other station's change, so that writing the user's own change
// over it keeps both; a record read before the other station's change is refused (89), and the other
// station's change stays.
TEST_F(OtherStationTest, AChangeOverARecordReadAfterTheWaitKeepsTheOtherStationsChange) {
  rt::SET(TIT_Key::KeyId);
  rt::NEXT(TITEM_DECL);  // the page of a list, read part way
  rt::beforeUserWait();
  otherStationRenames(4, "theirs");
  TIT.Id = 4;
  rt::GET(TIT_Key::KeyId);
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(TIT.Name.clip(), "theirs");
  TIT.Amount = 40;
  rt::PUT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();

  TIT.Id = 3;
  rt::GET(TIT_Key::KeyId);
  otherStationRenames(3, "theirs too");
  TIT.Amount = 30;
  rt::PUT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordChanged);

  for (const auto& [id, name, amount] : {std::tuple{4u, "theirs", 40}, std::tuple{3u, "theirs too", 3}}) {
    EXPECT_EQ(itemName(id), name);
    EXPECT_EQ(TIT.Amount, amount);
  }
}

// A delete is measured against the record as read, as a change is: a record another station changed since
// is refused (89) and stays with the other station's change; one this thread wrote itself since its read
// is deleted; one another station deleted since is not found (35).
TEST_F(OtherStationTest, ADeleteOfARecordChangedSinceItWasReadIsRefused) {
  TIT.Id = 2;
  rt::GET(TIT_Key::KeyId);
  ASSERT_EQ(rt::ErrorCode(), 0);
  otherStationRenames(2, "theirs");
  rt::DELETE(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordChanged);
  EXPECT_EQ(itemName(2), "theirs");

  TIT.Amount = 20;
  rt::PUT(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  rt::DELETE(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();

  TIT.Id = 5;
  rt::GET(TIT_Key::KeyId);
  ASSERT_EQ(rt::ErrorCode(), 0);
  std::thread([] {
    rt::OPEN(TITEM_DECL);
    TIT.Id = 5;
    rt::GET(TIT_Key::KeyId);
    rt::DELETE(TITEM_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
    rt::CLOSE(TITEM_DECL);
  }).join();
  rt::DELETE(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound);
  for (const unsigned id : {2u, 5u}) {
    TIT.Id = id;
    rt::GET(TIT_Key::KeyId);
    EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound) << id;
  }
}

}  // namespace
}  // namespace storetest
