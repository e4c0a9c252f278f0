// A build reads one state of the data set: every kind of read the store offers, left half way through a
// file while the thread waits (a timer tick, a question to the user) and another station adds a record
// ahead of the reading, deletes one not yet read, re-keys one already read, or deletes or re-keys the one
// last read, gives exactly the rows the data set held when the build began: none twice, none missing.
// The expected rows come from SQL over the data set before the change. Inside one state the thread
// writes nothing; once it ends, what the other station committed is read.
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/store/fields_scan.h"
#include "platform/runtime/store/header_lines_scan.h"
#include "platform/runtime/store/joined_scan.h"
#include "platform/runtime/store/read_snapshot.h"
#include "platform/runtime/store/scan.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

using rt::keyOf;

// The rows a query gives, each the text of its columns joined by '|', from a connection of the test's own.
std::vector<std::string> rowsBySql(const std::string& db, const std::string& sql) {
  sqlite3* c = nullptr;
  sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_prepare_v2(c, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(c);
  } else {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        row += (i ? "|" : "") + std::string(text ? text : "");
      }
      rows.push_back(row);
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(c);
  return rows;
}

// Another station: SQL run on a connection of its own and committed when it returns.
void otherStationRuns(const std::string& db, const std::string& sql) {
  std::thread station([&] {
    sqlite3* c = nullptr;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(c, 5000);
    char* error = nullptr;
    if (sqlite3_exec(c, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(c);
  });
  station.join();
}

// One kind of read, walked as a build walks it: a row at a time, as the text of the fields it reads.
struct BuildReading {
  std::function<bool(std::string&)> next;
  std::unique_ptr<rt::Scan> scan;
  std::unique_ptr<rt::FieldsScan> fields;
  std::unique_ptr<rt::JoinedScan> joined;
  std::unique_ptr<rt::HeaderLinesScan> headers;
  TITEM_Record fieldsRow{};
};

struct ReadShape {
  std::string table;     // the file the reading walks, whose records the other station changes
  std::string expected;  // the same rows by SQL
  std::string keyField;  // the key field the reading goes by
  std::string firstKey, lastKey;  // the first and the last record in its order
};

ReadShape shapeOf(rt::ReadKind kind) {
  switch (kind) {
    case rt::ReadKind::Cursor:
      return {"TITEM", "SELECT Id, Name FROM TITEM ORDER BY Id, _pos", "Id", "1", "8"};
    case rt::ReadKind::FieldsScan:
      return {"TITEM", "SELECT Id, Name FROM TITEM ORDER BY _pos", "Id", "1", "8"};
    case rt::ReadKind::JoinedScan:
      return {"TLINK", "SELECT l.LinkId, i.Name FROM TLINK l LEFT JOIN TITEM i ON i.Id = l.ItemId ORDER BY l.ItemId, l._pos",
              "ItemId", "1", "8"};
    case rt::ReadKind::HeaderLinesScan:
      return {"TITEM",
              "SELECT i.Id, group_concat(l.LinkId, ',') FROM TITEM i LEFT JOIN (SELECT * FROM TLINK ORDER BY ItemId, _pos) l "
              "ON l.ItemId = i.Id GROUP BY i.Id ORDER BY i.Id",
              "Id", "1", "8"};
  }
  return {};
}

std::unique_ptr<BuildReading> startBuildReading(rt::ReadKind kind) {
  auto r = std::make_unique<BuildReading>();
  BuildReading* p = r.get();
  switch (kind) {
    case rt::ReadKind::Cursor:
      r->scan = std::make_unique<rt::Scan>(keyOf(TITEM_DECL, "KeyId"));
      r->next = [p](std::string& row) {
        if (!p->scan->next()) return false;
        row = std::to_string(TIT.Id) + "|" + TIT.Name.clip();
        return true;
      };
      break;
    case rt::ReadKind::FieldsScan:
      r->fields = std::make_unique<rt::FieldsScan>(
          TITEM_DECL, std::vector<int>{TITEM_DECL.layout.indexOf("Id"), TITEM_DECL.layout.indexOf("Name")}, &r->fieldsRow);
      r->next = [p](std::string& row) {
        if (!p->fields->next()) return false;
        row = std::to_string(p->fieldsRow.Id) + "|" + p->fieldsRow.Name.clip();
        return true;
      };
      break;
    case rt::ReadKind::JoinedScan:
      r->joined = std::make_unique<rt::JoinedScan>(keyOf(TLINK_DECL, "KeyItem"),
                                                   rt::JoinedScan::Joined{keyOf(TITEM_DECL, "KeyId"), TLINK_DECL.layout.indexOf("ItemId")});
      r->next = [p](std::string& row) {
        if (!p->joined->next()) return false;
        row = std::to_string(TLK.LinkId) + "|" + (p->joined->found() ? TIT.Name.clip() : std::string());
        return true;
      };
      break;
    case rt::ReadKind::HeaderLinesScan:
      r->headers = std::make_unique<rt::HeaderLinesScan>(
          keyOf(TITEM_DECL, "KeyId"), rt::HeaderLinesScan::Lines{keyOf(TLINK_DECL, "KeyItem"), {TITEM_DECL.layout.indexOf("Id")}});
      r->next = [p](std::string& row) {
        if (!p->headers->nextHeader()) return false;
        row = std::to_string(TIT.Id) + "|";
        std::string lines;
        while (p->headers->nextLine()) lines += (lines.empty() ? "" : ",") + std::to_string(TLK.LinkId);
        row += lines;
        return true;
      };
      break;
  }
  return r;
}

class OneStateTest : public StoreTest {
 protected:
  // Items 1..8, each named by two links; the links' ItemId and the items' Id are the keys walked.
  void SetUp() override {
    StoreTest::SetUp();
    for (unsigned id = 1; id <= 8; ++id) {
      ASSERT_EQ(addItem(id, "item " + std::to_string(id)), 0);
      ASSERT_EQ(addLink(10 * id, id), 0);
      ASSERT_EQ(addLink(10 * id + 1, id), 0);
    }
  }
};

TEST_F(OneStateTest, EveryKindOfReadBuildsTheRowsOfOneStateWhateverAnotherStationWritesMeanwhile) {
  struct StationChange {
    const char* what;
    std::string (*sql)(const ReadShape& k, const std::string& onScreen);
  };
  const StationChange changes[] = {
      {"adds a record ahead of the reading",
       [](const ReadShape& k, const std::string&) {
         return k.table == "TLINK" ? std::string("INSERT INTO TLINK (LinkId, ItemId, Note) VALUES (99, 7, 'new')")
                                   : std::string("INSERT INTO TITEM (Id, Name) VALUES (7000, 'new')");
       }},
      {"deletes one not yet read",
       [](const ReadShape& k, const std::string&) { return "DELETE FROM " + k.table + " WHERE " + k.keyField + " = " + k.lastKey; }},
      {"re-keys one already read to ahead",
       [](const ReadShape& k, const std::string&) {
         return "UPDATE " + k.table + " SET " + k.keyField + " = " + (k.table == "TLINK" ? "7" : "6000") + ", _rev = _rev + 1 WHERE " +
                k.keyField + " = " + k.firstKey;
       }},
      {"deletes the record last read",
       [](const ReadShape& k, const std::string& onScreen) { return "DELETE FROM " + k.table + " WHERE _pos = " + onScreen; }},
      {"re-keys the record last read to ahead",
       [](const ReadShape& k, const std::string& onScreen) {
         return "UPDATE " + k.table + " SET " + k.keyField + " = " + (k.table == "TLINK" ? "8" : "5000") + " WHERE _pos = " + onScreen;
       }},
  };
  for (const rt::ReadKind kind : rt::kReadKinds) {
    for (const StationChange& change : changes) {
      SCOPED_TRACE(std::string(rt::readKindName(kind)) + ", another station " + change.what);
      // Each case starts from the items as set up.
      otherStationRuns(db, "DELETE FROM TITEM; DELETE FROM TLINK");
      SetUp();
      const ReadShape k = shapeOf(kind);
      const std::vector<std::string> before = rowsBySql(db, k.expected);
      ASSERT_GE(before.size(), 8u);
      std::vector<std::string> built;
      {
        rt::ReadSnapshot books;
        std::unique_ptr<BuildReading> reading = startBuildReading(kind);
        std::string row;
        for (int i = 0; i < 3 && reading->next(row); ++i) built.push_back(row);
        // The record last read, as the other station finds it.
        const std::string onScreen = std::to_string(rt::POSITION(k.table == "TLINK" ? TLINK_DECL : TITEM_DECL));
        rt::beforeUserWait();  // a tick, or the user asked whether to go on
        otherStationRuns(db, change.sql(k, onScreen));
        ASSERT_NE(rowsBySql(db, k.expected), before) << "the other station changed nothing the reading meets";
        rt::beforeUserWait();
        while (reading->next(row)) built.push_back(row);
      }
      EXPECT_EQ(built, before);
      // Once the build is over, the thread reads what the other station committed.
      EXPECT_NE(rowsBySql(db, k.expected), before);
      rt::CLEAR(TITEM_DECL);
      rt::Scan items(keyOf(TITEM_DECL, "KeyId"));
      std::vector<std::string> now;
      while (items.next()) now.push_back(std::to_string(TIT.Id));
      EXPECT_EQ(now, rowsBySql(db, "SELECT Id FROM TITEM ORDER BY Id, _pos"));
    }
  }
}

TEST_F(OneStateTest, NothingIsWrittenWhileTheThreadReadsOneState) {
  const std::vector<std::string> before = rowsBySql(db, "SELECT _pos, Id, Name FROM TITEM ORDER BY _pos");
  {
    rt::ReadSnapshot books;
    EXPECT_TRUE(rt::readingOneState());
    EXPECT_EQ(addItem(100, "written"), rt::kFileSystemError);
    TIT.Id = 2;
    rt::GET(keyOf(TITEM_DECL, "KeyId"));
    ASSERT_EQ(rt::ErrorCode(), 0);
    TIT.Name = "changed";
    rt::PUT(TITEM_DECL);
    EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);
    rt::DELETE(TITEM_DECL);
    EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);
    rt::LOGOUT(1, {&TITEM_DECL});
    EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);
    EXPECT_FALSE(rt::inTransaction());
  }
  EXPECT_FALSE(rt::readingOneState());
  EXPECT_EQ(rowsBySql(db, "SELECT _pos, Id, Name FROM TITEM ORDER BY _pos"), before);
  EXPECT_EQ(addItem(100, "written"), 0);
}

// Inside a transaction the reads see one state already, its own writes among them: a walk inside one
// neither refuses the transaction's writes nor ends it.
TEST_F(OneStateTest, AWalkInsideATransactionKeepsItsWrites) {
  rt::LOGOUT(1, {&TITEM_DECL, &TLINK_DECL});
  ASSERT_EQ(rt::ErrorCode(), 0);
  ASSERT_EQ(addItem(9, "item 9"), 0);
  {
    TITEM_Record row{};
    rt::FieldsScan names(TITEM_DECL, {TITEM_DECL.layout.indexOf("Name")}, &row);
    int read = 0;
    while (names.next()) ++read;
    EXPECT_EQ(read, 9);
    EXPECT_EQ(addItem(10, "item 10"), 0);
  }
  EXPECT_TRUE(rt::inTransaction());
  rt::COMMIT();
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(rowsBySql(db, "SELECT count(*) FROM TITEM"), std::vector<std::string>{"10"});
}

}  // namespace
}  // namespace storetest
