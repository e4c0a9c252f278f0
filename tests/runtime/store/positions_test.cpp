// A record's position is its identity: whatever took the record away (another station's DELETE, the file
// replaced, dropped and made again, a template copied over it, the file set aside and put back), no record
// added later takes its position, so a PUT or DELETE from a thread that read the old record is refused as
// a record deleted (35) and the new record is left as its station wrote it. The data set is written by the
// store alone: a row another program deletes in SQL is not noted. A data set made before the positions
// were kept apart opens with its rows, and one whose tables noted their deletes by triggers without them.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/store/datafiles.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

// One number an SQL query gives, on a connection of the test's own.
long long numberBySql(const std::string& db, const std::string& sql) {
  sqlite3* c = nullptr;
  sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(c, 5000);
  sqlite3_stmt* stmt = nullptr;
  long long n = -1;
  if (sqlite3_prepare_v2(c, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) n = sqlite3_column_int64(stmt, 0);
  else ADD_FAILURE() << sql << ": " << sqlite3_errmsg(c);
  sqlite3_finalize(stmt);
  sqlite3_close(c);
  return n;
}

void runSql(const std::string& db, const std::string& text) {
  sqlite3* c = nullptr;
  sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(c, 5000);
  char* error = nullptr;
  if (sqlite3_exec(c, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << text << ": " << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(c);
}

// Another station: a thread of its own, on its own connection, through the store.
void stationThread(const std::function<void()>& work) {
  std::thread station([&] {
    rt::OPEN(TITEM_DECL);
    work();
    rt::CLOSE(TITEM_DECL);
  });
  station.join();
}

// Another station deletes items 3 and 2 through the store.
void stationDeletesItemsThreeAndTwo() {
  stationThread([] {
    for (unsigned id : {3u, 2u}) {
      TIT.Id = id;
      rt::GET(TIT_Key::KeyId);
      rt::DELETE(TITEM_DECL);
      EXPECT_EQ(rt::ErrorCode(), 0);
    }
  });
}

class PositionsTest : public StoreTest {};

TEST_F(PositionsTest, ARecordTakenAwayKeepsItsPositionFromEveryRecordAddedLater) {
  struct Case {
    const char* how;
    std::function<void(const std::string& dir, const std::string& db)> takeAway;  // takes items 2 and 3 away (or all of them)
    bool closes = false;  // the file is closed on the way: the thread has no current record, its window reads by position
  };
  const Case cases[] = {
      {"another station deletes it", [](const std::string&, const std::string&) { stationDeletesItemsThreeAndTwo(); }},
      {"the file is made anew", [](const std::string&, const std::string&) { rt::CREATE(TITEM_DECL); }},
      {"the file is removed and made again",
       [](const std::string&, const std::string&) {
         rt::CLOSE(TITEM_DECL);
         rt::REMOVE(TITEM_DECL);
         EXPECT_EQ(rt::ErrorCode(), 0);
         rt::CREATE(TITEM_DECL);
         rt::OPEN(TITEM_DECL);
       },
       true},
      {"a template is copied over it",
       [](const std::string& dir, const std::string&) {
         sqlite3* h = nullptr;
         sqlite3_open((dir + "/one.tpl").c_str(), &h);
         sqlite3_exec(h, "CREATE TABLE TITEM (Id INTEGER, Name TEXT); INSERT INTO TITEM VALUES (1, 'from the template')", nullptr,
                      nullptr, nullptr);
         sqlite3_close(h);
         rt::CLOSE(TITEM_DECL);
         rt::copyDataFile(dir + "/one.tpl", dir + "/titem.tps");
         EXPECT_EQ(rt::ErrorCode(), 0);
         rt::OPEN(TITEM_DECL);
       },
       true},
      {"the file is set aside, emptied and put back",
       [](const std::string& dir, const std::string&) {
         rt::CLOSE(TITEM_DECL);
         rt::copyDataFile(dir + "/titem.tps", dir + "/titem.old");
         rt::OPEN(TITEM_DECL);
         rt::CREATE(TITEM_DECL);
         rt::CLOSE(TITEM_DECL);
         rt::removeDataFile(dir + "/titem.tps");
         rt::renameDataFile(dir + "/titem.old", dir + "/titem.tps");
         EXPECT_EQ(rt::ErrorCode(), 0);
         rt::OPEN(TITEM_DECL);
         stationDeletesItemsThreeAndTwo();
       },
       true},
  };
  unsigned next = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    runSql(db, "DELETE FROM TITEM");
    for (unsigned id = 1; id <= 3; ++id) ASSERT_EQ(addItem(next + id, "item " + std::to_string(id)), 0);
    runSql(db, "UPDATE TITEM SET Id = Id - " + std::to_string(next));
    next += 100;
    const long long highest = numberBySql(db, "SELECT max(_pos) FROM TITEM");
    // This station's form holds item 3, the last added.
    TIT.Id = 3;
    rt::GET(TIT_Key::KeyId);
    ASSERT_EQ(rt::ErrorCode(), 0);
    ASSERT_EQ(rt::POSITION(TITEM_DECL), highest);
    c.takeAway(dir, db);
    // Another station adds a record in its place.
    stationThread([] {
      rt::CLEAR(TITEM_DECL);
      TIT.Id = 3;
      TIT.Name = "theirs";
      rt::ADD(TITEM_DECL);
      EXPECT_EQ(rt::ErrorCode(), 0);
    });
    EXPECT_GT(numberBySql(db, "SELECT _pos FROM TITEM WHERE Name = 'theirs'"), highest);
    // The form's OK and the list's Delete meet no record.
    if (!c.closes) {
      TIT.Id = 3;
      TIT.Name = "mine";
      rt::PUT(TITEM_DECL);
      EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound);
      rt::DELETE(TITEM_DECL);
      EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound);
    }
    rt::GET(TITEM_DECL, highest);
    EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound);
    EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE Id = 3 AND Name = 'theirs' AND _rev = 0"), 1);
    EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE Name = 'mine'"), 0);
  }
}

// Inside a transaction, where the next position is found once, a record deleted, a file made anew and
// records added in the same transaction still keep every position apart.
TEST_F(PositionsTest, InsideATransactionPositionsStayApart) {
  for (unsigned id = 1; id <= 3; ++id) ASSERT_EQ(addItem(id, "item " + std::to_string(id)), 0);
  rt::LOGOUT(1, {&TITEM_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  ASSERT_EQ(addItem(4, "item 4"), 0);
  EXPECT_EQ(rt::POSITION(TITEM_DECL), 4);
  rt::DELETE(TITEM_DECL);
  ASSERT_EQ(addItem(5, "item 5"), 0);
  EXPECT_EQ(rt::POSITION(TITEM_DECL), 5);
  rt::CREATE(TITEM_DECL);
  ASSERT_EQ(addItem(6, "item 6"), 0);
  EXPECT_EQ(rt::POSITION(TITEM_DECL), 6);
  ASSERT_EQ(addItem(7, "item 7"), 0);
  EXPECT_EQ(rt::POSITION(TITEM_DECL), 7);
  rt::COMMIT();
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE _pos IN (6, 7)"), 2);
  EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM"), 2);
}

// Whatever way a run makes a table anew, a record deleted from it keeps its position from the record
// added next, at once (before the data set is opened again): outside a transaction, with the delete and
// the add in one, and with the records, the delete and the add all in one. The positions are read by SQL.
TEST_F(PositionsTest, ATableMadeAnewKeepsADeletedPositionFromTheNextRecordAtOnce) {
  struct Way {
    const char* how;
    std::function<void(const std::string& folder)> makeAnew;
  };
  const Way ways[] = {
      {"made anew", [](const std::string&) { rt::CREATE(TITEM_DECL); }},
      {"removed and made again",
       [](const std::string&) {
         rt::CLOSE(TITEM_DECL);
         rt::REMOVE(TITEM_DECL);
         rt::CREATE(TITEM_DECL);
         rt::OPEN(TITEM_DECL);
       }},
      {"a template copied over it",
       [](const std::string& folder) {
         sqlite3* h = nullptr;
         sqlite3_open((folder + "/one.tpl").c_str(), &h);
         sqlite3_exec(h, "DROP TABLE IF EXISTS TITEM; CREATE TABLE TITEM (Id INTEGER, Name TEXT); INSERT INTO TITEM VALUES (1, 'from the template')",
                      nullptr, nullptr, nullptr);
         sqlite3_close(h);
         rt::CLOSE(TITEM_DECL);
         rt::copyDataFile(folder + "/one.tpl", folder + "/titem.tps");
         rt::OPEN(TITEM_DECL);
       }},
      {"set aside and put back",
       [](const std::string& folder) {
         rt::CLOSE(TITEM_DECL);
         rt::copyDataFile(folder + "/titem.tps", folder + "/titem.old");
         rt::removeDataFile(folder + "/titem.tps");
         rt::renameDataFile(folder + "/titem.old", folder + "/titem.tps");
         rt::OPEN(TITEM_DECL);
       }},
  };
  enum class Transaction { None, DeleteAndAdd, All };
  unsigned id = 1000;
  for (const Way& way : ways) {
    for (Transaction t : {Transaction::None, Transaction::DeleteAndAdd, Transaction::All}) {
      SCOPED_TRACE(std::string(way.how) + ", transaction " + std::to_string(static_cast<int>(t)));
      way.makeAnew(dir);
      ASSERT_EQ(rt::ErrorCode(), 0);
      if (t == Transaction::All) rt::LOGOUT(1, {&TITEM_DECL});
      for (int i = 0; i < 3; ++i) ASSERT_EQ(addItem(++id, "item"), 0);
      if (t == Transaction::DeleteAndAdd) rt::LOGOUT(1, {&TITEM_DECL});
      TIT.Id = id;
      rt::GET(TIT_Key::KeyId);
      // The last added is the highest (inside the transaction, which SQL on another connection cannot see
      // yet, as its station gives it).
      const long long highest = rt::POSITION(TITEM_DECL);
      if (t != Transaction::All) {
        ASSERT_EQ(numberBySql(db, "SELECT max(_pos) FROM TITEM"), highest);
      }
      rt::DELETE(TITEM_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0);
      const std::string added = "added after " + std::to_string(id);
      ASSERT_EQ(addItem(id, added), 0);
      if (t != Transaction::None) rt::COMMIT();
      ASSERT_EQ(rt::ErrorCode(), 0);
      EXPECT_GT(numberBySql(db, "SELECT _pos FROM TITEM WHERE Name = '" + added + "'"), highest);
      EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE _pos = " + std::to_string(highest)), 0);
    }
  }
}

// A record another station changed is told from one it deleted.
TEST_F(PositionsTest, ARewriteOverAChangedRecordIsRefusedAsChanged) {
  ASSERT_EQ(addItem(1, "one"), 0);
  TIT.Id = 1;
  rt::GET(TIT_Key::KeyId);
  stationThread([] {
    TIT.Id = 1;
    rt::GET(TIT_Key::KeyId);
    TIT.Name = "theirs";
    rt::PUT(TITEM_DECL);
  });
  TIT.Name = "mine";
  rt::PUT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordChanged);
  EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE Name = 'theirs'"), 1);
}

// A data set made before the positions were kept apart has no table of retired positions: it opens with
// every row, and from then on keeps them apart. One whose tables noted their deleted positions by a trigger
// (an earlier version's) opens without the triggers, its rows and its retired positions kept.
TEST_F(PositionsTest, AnEarlierDataSetOpensWithItsRowsAndKeepsPositionsApartFromThen) {
  for (unsigned id = 1; id <= 3; ++id) ASSERT_EQ(addItem(id, "item " + std::to_string(id)), 0);
  rt::closeStore();
  runSql(db, "DROP TABLE _retired");
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE _pos = Id AND Name = 'item ' || Id"), 3);
  EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM sqlite_schema WHERE name = '_retired'"), 1);
  TIT.Id = 3;
  rt::GET(TIT_Key::KeyId);
  rt::DELETE(TITEM_DECL);
  ASSERT_EQ(addItem(4, "item 4"), 0);
  EXPECT_EQ(rt::POSITION(TITEM_DECL), 4);

  rt::closeStore();
  for (const char* table : {"TITEM", "TLINK"})
    runSql(db, std::string("CREATE TRIGGER \"") + table + "#retire\" AFTER DELETE ON " + table +
                   " BEGIN INSERT INTO _retired(tbl,last) VALUES('" + table +
                   "',old._pos) ON CONFLICT(tbl) DO UPDATE SET last=excluded.last WHERE excluded.last>last; END");
  runSql(db, "DELETE FROM TITEM WHERE Id = 4");  // noted by the trigger, as the earlier version noted it
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'"), 0);
  EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE _pos = Id AND Name = 'item ' || Id"), 2);
  ASSERT_EQ(addItem(5, "item 5"), 0);
  EXPECT_EQ(rt::POSITION(TITEM_DECL), 5);
}

}  // namespace
}  // namespace storetest
