// A record's position is its identity: whatever took the record away (another station's DELETE, the file
// replaced, dropped and made again, a template copied over it, the file set aside and put back, a station
// of the version before the format number deleting it in SQL), no record added later takes its position,
// so a PUT or DELETE from a thread that read the old record is refused as a record deleted (35) and the
// new record is left as its station wrote it. A row another program deletes in SQL is not noted. A data
// set made before the positions were kept apart opens with its rows, and so does one whose tables note
// their deletes by the triggers of that version, which stay.
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/store/datafiles.h"
#include "tests/runtime/store/test_files.h"
#include "tests/support/files.h"
#include "tests/support/host_runner.h"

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

// A station of kesm2 49abf1c on the data set: the statements its store runs, as that version wrote them
// (tests/fixtures/store/older_station.txt), each on a connection of its own.
class OlderStation {
 public:
  explicit OlderStation(std::string db) : db_(std::move(db)) {
    std::istringstream lines(support::readFile(support::sourceFile("tests/fixtures/store/older_station.txt")));
    for (std::string line; std::getline(lines, line);) {
      const auto colon = line.find(": ");
      if (!line.starts_with("--") && colon != std::string::npos)
        statements_[line.substr(0, colon)] = line.substr(colon + 2);
    }
    EXPECT_EQ(statements_.size(), 4u) << "tests/fixtures/store/older_station.txt";
  }
  // Its open: refused unless the data set carries its mark; then the trigger on each table that has none.
  bool open(const std::vector<std::string>& tables) {
    const std::string mark = statements_["mark"];
    if (numberBySql(db_, "SELECT count(*) FROM _kesm2 WHERE key = 'format' AND value = '" + mark + "'") != 1)
      return false;
    for (const std::string& table : tables)
      if (numberBySql(
              db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND name = '" + table + "#retire'") == 0)
        runSql(db_, statement("trigger", table));
    return true;
  }
  // Its DELETE of the record at the position: the records deleted.
  long long deleteAt(const std::string& table, long long position) {
    return run(statement("delete", table), [&](sqlite3_stmt* stmt) { sqlite3_bind_int64(stmt, 1, position); });
  }
  // Its ADD of an item: the position it took.
  long long addItem(unsigned id, const std::string& name) {
    std::string sql = statement("add", "TITEM");
    sql.replace(sql.find("{COLUMNS}"), 9, "\"Id\",\"Name\"");
    sql.replace(sql.find("{PARAMETERS}"), 12, "?1,?2");
    return run(
        sql,
        [&](sqlite3_stmt* stmt) {
          sqlite3_bind_int64(stmt, 1, id);
          sqlite3_bind_text(stmt, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        },
        true);
  }

 private:
  std::string statement(const std::string& name, const std::string& table) {
    std::string sql = statements_[name];
    for (std::size_t at; (at = sql.find("{T}")) != std::string::npos;) sql.replace(at, 3, table);
    return sql;
  }
  // Runs one statement: the rows it changed, or the position it added at.
  long long run(const std::string& sql, const std::function<void(sqlite3_stmt*)>& bind, bool added = false) {
    sqlite3* c = nullptr;
    sqlite3_open_v2(db_.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(c, 5000);
    sqlite3_stmt* stmt = nullptr;
    long long result = -1;
    if (sqlite3_prepare_v2(c, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      bind(stmt);
      if (sqlite3_step(stmt) == SQLITE_DONE) result = added ? sqlite3_last_insert_rowid(c) : sqlite3_changes(c);
    }
    if (result < 0) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(c);
    sqlite3_finalize(stmt);
    sqlite3_close(c);
    return result;
  }
  std::string db_;
  std::map<std::string, std::string> statements_;
};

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

// The ways a run makes the data file anew, each leaving it open on this thread.
struct WayAnew {
  const char* how;
  void (*makeAnew)(const std::string& folder);
};
const WayAnew kWaysAnew[] = {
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
       sqlite3_exec(h,
                    "DROP TABLE IF EXISTS TITEM; CREATE TABLE TITEM (Id INTEGER, Name TEXT); INSERT INTO TITEM VALUES "
                    "(1, 'from the template')",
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

// Whatever way a run makes a table anew, a record deleted from it keeps its position from the record
// added next, at once (before the data set is opened again): outside a transaction, with the delete and
// the add in one, and with the records, the delete and the add all in one. The positions are read by SQL.
TEST_F(PositionsTest, ATableMadeAnewKeepsADeletedPositionFromTheNextRecordAtOnce) {
  enum class Transaction { None, DeleteAndAdd, All };
  unsigned id = 1000;
  for (const WayAnew& way : kWaysAnew) {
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
// every row, and from then on keeps them apart. One of kesm2 49abf1c, whose tables note their deleted
// positions by a trigger, opens with its rows, its retired positions and its triggers (a table that lacks
// its trigger among them gets it), and one of the version after it, which dropped them, without. Each is
// marked with the format number 1 at its open.
TEST_F(PositionsTest, AnEarlierDataSetOpensWithItsRowsAndKeepsPositionsApartFromThen) {
  EXPECT_EQ(numberBySql(db, "PRAGMA user_version"), 1);  // made by this version
  struct Earlier {
    const char* what;
    std::function<void(const std::string& db)> make;  // from the data set as this version left it
    long long triggers;
  };
  const Earlier earlier[] = {
      {"made before the positions were kept apart",
       [](const std::string& d) { runSql(d, "DROP TABLE _retired; PRAGMA user_version = 0"); }, 0},
      {"of 49abf1c, a delete noted by its trigger",
       [](const std::string& d) {
         runSql(d, "PRAGMA user_version = 0");
         OlderStation older(d);
         ASSERT_TRUE(older.open({"TITEM", "TLINK"}));
         EXPECT_EQ(older.deleteAt("TITEM", numberBySql(d, "SELECT max(_pos) FROM TITEM")), 1);
       },
       2},
      {"of 49abf1c, a file made anew without its trigger by the version after it",
       [](const std::string& d) { runSql(d, "DROP TRIGGER \"TITEM#retire\"; PRAGMA user_version = 0"); }, 2},
      {"of the version after it",
       [](const std::string& d) {
         runSql(d, "DROP TRIGGER \"TITEM#retire\"; DROP TRIGGER \"TLINK#retire\"; PRAGMA user_version = 0");
       },
       0},
  };
  const std::string kOlderTriggers =
      "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND name IN ('TITEM#retire', 'TLINK#retire')";
  unsigned next = 1;
  for (; next <= 3; ++next) ASSERT_EQ(addItem(next, "item " + std::to_string(next)), 0);
  for (const Earlier& e : earlier) {
    SCOPED_TRACE(e.what);
    rt::closeStore();
    e.make(db);
    const long long rows = numberBySql(db, "SELECT count(*) FROM TITEM");
    rt::openStore(db, testFiles());
    rt::OPEN(TITEM_DECL);
    EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE _pos = Id AND Name = 'item ' || Id"), rows);
    EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM sqlite_schema WHERE name = '_retired'"), 1);
    EXPECT_EQ(numberBySql(db, kOlderTriggers), e.triggers);
    EXPECT_EQ(numberBySql(db, "PRAGMA user_version"), 1);
    // This version deletes the highest and adds, and where the triggers are kept, an older station
    // deletes the highest and this version adds: each record past every position given.
    TIT.Id = static_cast<unsigned>(numberBySql(db, "SELECT max(Id) FROM TITEM"));
    rt::GET(TIT_Key::KeyId);
    rt::DELETE(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    ASSERT_EQ(addItem(next, "item " + std::to_string(next)), 0);
    EXPECT_EQ(rt::POSITION(TITEM_DECL), next++);
    if (e.triggers == 0) continue;
    EXPECT_EQ(OlderStation(db).deleteAt("TITEM", numberBySql(db, "SELECT max(_pos) FROM TITEM")), 1);
    ASSERT_EQ(addItem(next, "item " + std::to_string(next)), 0);
    EXPECT_EQ(rt::POSITION(TITEM_DECL), next++);
  }
}

// A station of kesm2 49abf1c beside this one on one data set, as an office upgrades its stations one by
// one: its open makes its triggers, this version's open comes after it, and then, for each way this
// version makes the file anew, the two stations add and delete in turn while a form of this version holds
// the highest record. Whichever station deletes, no position is given twice, and the form's OK over the
// record the older station deleted is refused, writing into no other. (When this version's open dropped
// the older station's triggers, that station's delete went unnoted: this version's next record took the
// deleted one's position, and the form's OK wrote into it.)
TEST_F(PositionsTest, AStationOfTheVersionBeforeBesideThisOneGivesNoPositionTwice) {
  std::vector<WayAnew> ways{{"the file as it is", [](const std::string&) {}}};
  ways.insert(ways.end(), std::begin(kWaysAnew), std::end(kWaysAnew));
  OlderStation older(db);
  std::set<long long> given;  // every position a record has had
  auto heldNow = [&] {
    for (long long p = numberBySql(db, "SELECT coalesce(max(_pos), 0) FROM TITEM"); p > 0; --p) given.insert(p);
  };
  auto isNew = [&](long long position, const std::string& who) {
    EXPECT_TRUE(given.insert(position).second) << who << " added at position " << position << ", given before";
  };
  // This version adds an item on a thread of its own: the position it took.
  auto thisVersionAdds = [&](unsigned id) {
    long long position = 0;
    stationThread([&] {
      EXPECT_EQ(addItem(id, "added by this version"), 0);
      position = rt::POSITION(TITEM_DECL);
    });
    return position;
  };
  unsigned id = 100;
  for (const WayAnew& way : ways) {
    SCOPED_TRACE(way.how);
    ASSERT_TRUE(older.open({"TITEM", "TLINK"})) << "the older station refuses the data set";
    rt::closeStore();
    rt::openStore(db, testFiles());
    rt::OPEN(TITEM_DECL);
    heldNow();
    way.makeAnew(dir);
    ASSERT_EQ(rt::ErrorCode(), 0);
    heldNow();
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(addItem(++id, "item"), 0);
      isNew(rt::POSITION(TITEM_DECL), "this version");
    }
    // A form holds the highest; the older station deletes it, and this version adds a record.
    TIT.Id = id;
    rt::GET(TIT_Key::KeyId);
    ASSERT_EQ(rt::ErrorCode(), 0);
    const long long held = rt::POSITION(TITEM_DECL);
    EXPECT_EQ(older.deleteAt("TITEM", held), 1);
    const long long added = thisVersionAdds(++id);
    isNew(added, "this version after the older station's delete");
    TIT.Name = "A edited";
    rt::PUT(TITEM_DECL);
    EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound);
    EXPECT_EQ(numberBySql(db, "SELECT count(*) FROM TITEM WHERE Name = 'A edited'"), 0);
    // This version deletes its record, now the highest, and the older station adds; in turn again.
    stationThread([&] {
      TIT.Id = id;
      rt::GET(TIT_Key::KeyId);
      rt::DELETE(TITEM_DECL);
      EXPECT_EQ(rt::ErrorCode(), 0);
    });
    const long long theirs = older.addItem(++id, "added by the older station");
    isNew(theirs, "the older station after this version's delete");
    EXPECT_EQ(older.deleteAt("TITEM", theirs), 1);
    isNew(thisVersionAdds(++id), "this version after the older station's delete");
  }
}

// A data file removed as a file (removeDataFile) keeps the positions of its records from the file made
// again under its name, however it is made: the data file itself made anew or copied in, and a file set
// aside ("titem.old") copied or renamed there again. The positions are read by SQL.
TEST_F(PositionsTest, AFileRemovedAsAFileKeepsItsPositionsFromTheFileMadeAgainUnderItsName) {
  struct Way {
    const char* name;   // the file removed and made again
    const char* table;  // its table
    std::function<void(const std::string& dir)> makeAgain;
  };
  const Way ways[] = {
      {"titem.tps", "TITEM", [](const std::string&) { rt::CREATE(TITEM_DECL); }},
      {"titem.tps", "TITEM",
       [](const std::string& folder) { rt::renameDataFile(folder + "/titem.old", folder + "/titem.tps"); }},
      {"titem.old", "TITEM$old",
       [](const std::string& folder) { rt::copyDataFile(folder + "/titem.tps", folder + "/titem.old"); }},
      {"titem.old", "TITEM$old",
       [](const std::string& folder) { rt::renameDataFile(folder + "/titem.tps", folder + "/titem.old"); }},
  };
  unsigned id = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(std::string(way.name) + ", way " + std::to_string(&way - ways + 1));
    // The data file holds three records more, and a copy of it is set aside.
    rt::CLOSE(TITEM_DECL);
    rt::OPEN(TITEM_DECL);
    if (rt::ErrorCode() == rt::kFileNotFound) {
      rt::CREATE(TITEM_DECL);
      rt::OPEN(TITEM_DECL);
    }
    for (int i = 0; i < 3; ++i) ASSERT_EQ(addItem(++id, "item"), 0);
    rt::CLOSE(TITEM_DECL);
    if (rt::dataFileExists(dir + "/titem.old")) rt::removeDataFile(dir + "/titem.old");
    rt::copyDataFile(dir + "/titem.tps", dir + "/titem.old");
    ASSERT_EQ(rt::ErrorCode(), 0);
    const std::string table = std::string("\"") + way.table + "\"";
    const long long highest = numberBySql(db, "SELECT max(_pos) FROM " + table);
    rt::removeDataFile(dir + "/" + way.name);
    ASSERT_EQ(rt::ErrorCode(), 0);
    way.makeAgain(dir);
    ASSERT_EQ(rt::ErrorCode(), 0);
    EXPECT_GT(numberBySql(db, "SELECT coalesce(min(_pos), " + std::to_string(highest + 1) + ") FROM " + table),
              highest);
    if (std::string(way.table) == "TITEM") {
      rt::OPEN(TITEM_DECL);
      ASSERT_EQ(addItem(++id, "added after"), 0);
      EXPECT_GT(rt::POSITION(TITEM_DECL), highest);
      rt::CLOSE(TITEM_DECL);
    }
  }
}

}  // namespace
}  // namespace storetest
