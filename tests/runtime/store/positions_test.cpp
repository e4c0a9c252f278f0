// A record's position is its identity: whatever took the record away (another station's DELETE through
// the store or straight in SQL, the file replaced, dropped and made again, a template copied over it, the
// file set aside and put back), no record added later takes its position, so a PUT or DELETE from a
// thread that read the old record is refused as a record deleted (35) and the new record is left as
// its station wrote it. A data set made before the positions were kept apart opens with its rows.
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

class PositionsTest : public StoreTest {};

TEST_F(PositionsTest, ARecordTakenAwayKeepsItsPositionFromEveryRecordAddedLater) {
  struct Case {
    const char* how;
    std::function<void(const std::string& dir, const std::string& db)> takeAway;  // takes items 2 and 3 away (or all of them)
    bool closes = false;  // the file is closed on the way: the thread has no current record, its window reads by position
  };
  const Case cases[] = {
      {"another station deletes it through the store",
       [](const std::string&, const std::string&) {
         stationThread([] {
           for (unsigned id : {3u, 2u}) {
             TIT.Id = id;
             rt::GET(TIT_Key::KeyId);
             rt::DELETE(TITEM_DECL);
             EXPECT_EQ(rt::ErrorCode(), 0);
           }
         });
       }},
      {"another program deletes it in SQL", [](const std::string&, const std::string& db) { runSql(db, "DELETE FROM TITEM WHERE Id >= 2"); }},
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
       [](const std::string& dir, const std::string& db) {
         rt::CLOSE(TITEM_DECL);
         rt::copyDataFile(dir + "/titem.tps", dir + "/titem.old");
         rt::OPEN(TITEM_DECL);
         rt::CREATE(TITEM_DECL);
         rt::CLOSE(TITEM_DECL);
         rt::removeDataFile(dir + "/titem.tps");
         rt::renameDataFile(dir + "/titem.old", dir + "/titem.tps");
         EXPECT_EQ(rt::ErrorCode(), 0);
         rt::OPEN(TITEM_DECL);
         runSql(db, "DELETE FROM TITEM WHERE Id >= 2");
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

// A data set made before the positions were kept apart has neither the table of retired positions nor
// the tables' triggers: it opens with every row, and from then on keeps them apart.
TEST_F(PositionsTest, ADataSetMadeBeforeOpensWithItsRowsAndKeepsPositionsApartFromThen) {
  for (unsigned id = 1; id <= 3; ++id) ASSERT_EQ(addItem(id, "item " + std::to_string(id)), 0);
  rt::closeStore();
  runSql(db, "DROP TABLE _retired; DROP TRIGGER \"TITEM#retire\"; DROP TRIGGER \"TLINK#retire\"");
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE _pos = Id AND Name = 'item ' || Id"), 3);
  EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND name IN ('TITEM#retire', 'TLINK#retire')"), 2);
  runSql(db, "DELETE FROM TITEM WHERE Id = 3");
  ASSERT_EQ(addItem(4, "item 4"), 0);
  EXPECT_EQ(rt::POSITION(TITEM_DECL), 4);
}

}  // namespace
}  // namespace storetest
