// Damaged data sets, full disks and folders that cannot be written: each refused with its real cause and
// nothing changed; and opening a data set while another station writes.
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "tests/runtime/store/fault_vfs.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeContents(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Adds enough items that each key's index spans several pages, and closes the data set (its pages all in
// company.db, the log gone).
void fillAndClose(int items) {
  rt::LOGOUT(5, {&TITEM_DECL});
  for (int i = 1; i <= items; ++i) {
    rt::CLEAR(TITEM_DECL);
    TIT.Id = static_cast<unsigned>(i);
    TIT.Name = "item " + std::to_string(i % 97);
    rt::ADD(TITEM_DECL);
  }
  rt::COMMIT();
  rt::closeStore();
}

// The page size and the first page of a table or index, read by a connection of its own.
std::pair<long long, long long> pageOf(const std::string& db, const std::string& name) {
  sqlite3* h = nullptr;
  sqlite3_open(db.c_str(), &h);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h, "SELECT (SELECT page_size FROM pragma_page_size), rootpage FROM sqlite_master WHERE name=?1", -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  std::pair<long long, long long> at{0, 0};
  if (sqlite3_step(stmt) == SQLITE_ROW) at = {sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)};
  sqlite3_finalize(stmt);
  sqlite3_close(h);
  return at;
}

TEST_F(StoreTest, ADataSetWhoseSizeDisagreesWithItsHeaderIsRefusedAndLeftAsItIs) {
  fillAndClose(3000);
  const std::string whole = contents(db);
  ASSERT_GT(whole.size(), 8192u);
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> damage;
  };
  const Case cases[] = {
      {"shortened by one byte", [](const std::string& b) { return b.substr(0, b.size() - 1); }},
      {"shortened by a page", [](const std::string& b) { return b.substr(0, b.size() - 4096); }},
      {"lengthened by one byte", [](const std::string& b) { return b + '\0'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string damaged = c.damage(whole);
    writeContents(db, damaged);
    try {
      rt::openStore(db, testFiles());
      ADD_FAILURE() << "opened";
      rt::closeStore();
    } catch (const rt::StoreOpenError& e) {
      EXPECT_TRUE(contains(e.what(), db + " is damaged: it holds " + std::to_string(damaged.size()) + " bytes")) << e.what();
    }
    EXPECT_FALSE(rt::storeIsOpen());
    EXPECT_EQ(contents(db), damaged) << "the file was changed";
  }
  writeContents(db, whole);
  rt::openStore(db, testFiles());  // the whole file opens again
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 3000);
}

// A page damaged inside a file of the right size is met only when it is read: reading by that key gives
// the store's error for a damaged file, with SQLite's cause, and never passes for the end of the rows.
TEST_F(StoreTest, ReadingADamagedPageGivesInvalidDataFileNeverTheEndOfTheRows) {
  fillAndClose(3000);
  auto [pageSize, root] = pageOf(db, "TITEM$KeyName");
  ASSERT_GT(root, 1);
  std::string bytes = contents(db);
  bytes.replace(static_cast<std::size_t>((root - 1) * pageSize), 64, std::string(64, '\xee'));
  writeContents(db, bytes);
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  struct Case {
    const char* what;
    std::function<void()> read;
  };
  const Case cases[] = {
      {"NEXT in key order", [] {
         rt::SET(rt::keyOf(TITEM_DECL, "KeyName"));
         rt::NEXT(TITEM_DECL);
       }},
      {"PREVIOUS in key order", [] {
         rt::SET(rt::keyOf(TITEM_DECL, "KeyName"));
         rt::PREVIOUS(TITEM_DECL);
       }},
      {"GET by key", [] {
         rt::CLEAR(TITEM_DECL);
         TIT.Name = "item 5";
         rt::GET(rt::keyOf(TITEM_DECL, "KeyName"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.read();
    EXPECT_EQ(rt::ErrorCode(), rt::kInvalidDataFile);
    EXPECT_EQ(rt::fileErrorMessage("Reading", TITEM_DECL), "Invalid Data File Reading TItem (database disk image is malformed)");
  }
  // Reading in file order does not touch the damaged key and reads every row.
  rt::SET(TITEM_DECL);
  long long rows = 0;
  for (rt::NEXT(TITEM_DECL); rt::ErrorCode() == 0; rt::NEXT(TITEM_DECL)) ++rows;
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotAvailable);
  EXPECT_EQ(rows, 3000);
}

// A full disk and a folder that cannot be written: the message gives SQLite's and the system's cause, and
// the data set is as it was.
TEST_F(StoreTest, AFullDiskOrAFolderThatCannotBeWrittenShowsTheRealCause) {
  ASSERT_EQ(addItem(1, "kept"), 0);
  rt::closeStore();
  FaultVfs vfs;
  struct Case {
    const char* what;
    std::function<std::string()> run;  // the message the failure gives
    const char* expected;
  };
  const Case cases[] = {
      {"ADD on a full disk",
       [this] {
         rt::openStore(db, testFiles());
         rt::OPEN(TITEM_DECL);
         faults().writes = SQLITE_FULL;
         addItem(2, "lost");
         faults().writes = 0;
         return rt::fileErrorMessage("Inserting", TITEM_DECL);
       },
       "File System Error Inserting TItem (database or disk is full)"},
      {"COMMIT on a full disk",
       [this] {
         rt::openStore(db, testFiles());
         rt::OPEN(TITEM_DECL);
         rt::LOGOUT(5, {&TITEM_DECL});
         addItem(2, "lost");
         faults().writes = SQLITE_FULL;
         rt::COMMIT();
         faults().writes = 0;
         return rt::fileErrorMessage("Committing", TITEM_DECL);
       },
       "File System Error Committing TItem (database or disk is full)"},
      {"opening in a folder where the log cannot be made",
       [this] {
         faults().newFiles = true;
         std::string message;
         try {
           rt::openStore(db, testFiles());
         } catch (const rt::StoreOpenError& e) {
           message = e.what();
         }
         faults().newFiles = false;
         return message;
       },
       "cannot open /COMPANY (unable to open database file: Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string expected = c.expected;
    if (auto at = expected.find("/COMPANY"); at != std::string::npos) expected.replace(at, 8, db);
    EXPECT_EQ(c.run(), expected);
    rt::closeStore();
    rt::openStore(db, testFiles());
    rt::OPEN(TITEM_DECL);
    EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
    rt::closeStore();
  }
}

// Opening a data set that needs no upgrade takes no write lock: it opens and reads while another station
// holds a write transaction, and sees that station's rows once they are committed.
TEST_F(StoreTest, OpeningWhileAnotherStationWritesNeitherWaitsNorFails) {
  ASSERT_EQ(addItem(1, "committed"), 0);
  rt::closeStore();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO TITEM(Id, Name) VALUES (2, 'pending')", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(other, 0);
  EXPECT_NO_THROW(rt::openStore(db, testFiles()));
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
  rt::SET(rt::keyOf(TITEM_DECL, "KeyId"));
  EXPECT_EQ(readAll(), (std::vector<unsigned>{1}));
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  rt::SET(rt::keyOf(TITEM_DECL, "KeyId"));
  EXPECT_EQ(readAll(), (std::vector<unsigned>{1, 2}));
}

}  // namespace
}  // namespace storetest
