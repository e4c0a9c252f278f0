// Opening data sets: upgrade in place, refusal of corrupt or foreign databases; line files.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "tests/runtime/store/test_files.h"
#include "tests/support/host_runner.h"

namespace storetest {
namespace {

// TITEM as a later version declares it: a new field and a new key.
#define TITEM2_FIELDS(X)     \
  X(ULONG, Id, 0, 0, 0)      \
  X(STRING, Name, 20, 0, 0)  \
  X(STRING, Extra, 10, 0, 0) \
  X(LONG, Amount, 0, 0, 0)
RT_RECORD(TItem2Record, TITEM2_FIELDS);
RT_RECORD_LAYOUT(TItem2Record, TITEM2_FIELDS)
thread_local TItem2Record TIT2;
const FileDecl TITEM_V2{"TITEM", "TIT2", "TItem.tps", TItem2Record::layout(), "Id",
                        {{"KeyId", "Id", kUnique | kPrimary}, {"KeyExtra", "Extra,Id", kDup}},
                        []() -> void* { return &TIT2; }};
// A later version whose new unique key the stored rows repeat.
const FileDecl TITEM_V3{"TITEM", "TIT2", "TItem.tps", TItem2Record::layout(), "Id",
                        {{"KeyId", "Id", kUnique | kPrimary}, {"KeyAmount", "Amount", kUnique}},
                        []() -> void* { return &TIT2; }};

TEST_F(StoreTest, UpgradeInPlaceKeepsRowsWhenADeclarationGainsAFieldAndAKey) {
  ASSERT_EQ(addItem(1, "one", 5), 0);
  ASSERT_EQ(addItem(2, "two", 5), 0);
  rt::closeStore();
  rt::openStore(db, {&TITEM_V2, &TLINK_DECL});
  rt::OPEN(TITEM_V2);
  ASSERT_EQ(rt::RECORDS(TITEM_V2), 2);
  rt::SET(rt::keyOf(TITEM_V2, "KeyExtra"));
  rt::NEXT(TITEM_V2);
  EXPECT_EQ(TIT2.Id, 1u);
  EXPECT_EQ(TIT2.Name.clip(), "one");
  EXPECT_TRUE(TIT2.Extra.blank());
  EXPECT_EQ(TIT2.Amount, 5);
  TIT2.Extra = "new";
  rt::PUT(TITEM_V2);
  EXPECT_EQ(rt::ErrorCode(), 0);
  rt::closeStore();
  // Once upgraded it needs nothing more: the table that gained a field opens while another station holds
  // the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_NO_THROW(rt::openStore(db, {&TITEM_V2, &TLINK_DECL}));
  rt::closeStore();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // A key that the rows cannot satisfy is refused and nothing is changed.
  EXPECT_THROW(rt::openStore(db, {&TITEM_V3}), rt::StoreOpenError);
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 2);
}

TEST(StoreOpen, CorruptMissingOrForeignDatabasesGiveAClearError) {
  const support::TempDir dir("open");
  struct Case {
    const char* what;
    std::string content;  // "" = no file; "sqlite:" = an SQLite database of another program
    const char* message;
  };
  const Case cases[] = {
      {"missing", "", "does not exist"},
      {"garbage", std::string(5000, 'x'), "damaged or not a company data set"},
      {"truncated header", "SQLite format 3", "damaged or not a company data set"},
      {"foreign database", "sqlite:CREATE TABLE accounts(id)", "not a company data set"},
      {"other version", "sqlite:CREATE TABLE _kesm2(key,value); INSERT INTO _kesm2 VALUES('format','kesm2 company data set 9')",
       "another program or version"},
  };
  for (const Case& c : cases) {
    std::string db = dir / (std::string(c.what) + ".db");
    if (c.content.rfind("sqlite:", 0) == 0) {
      sqlite3* h = nullptr;
      sqlite3_open(db.c_str(), &h);
      sqlite3_exec(h, c.content.substr(7).c_str(), nullptr, nullptr, nullptr);
      sqlite3_close(h);
    } else if (!c.content.empty()) {
      std::ofstream(db) << c.content;
    }
    try {
      rt::openStore(db, testFiles());
      ADD_FAILURE() << c.what << " was opened";
    } catch (const rt::StoreOpenError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_FALSE(rt::storeIsOpen());
  }
}

// Every data set this version makes or opens carries its format number, 1; one whose number a later
// version raised is refused, in words that say so, and left as it is.
TEST_F(StoreTest, ADataSetOfALaterFormatIsRefusedAndLeftAsItIs) {
  ASSERT_EQ(addItem(1, "kept"), 0);
  rt::closeStore();
  // One number a statement gives, on a connection of the test's own.
  auto number = [&](const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* stmt = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(h);
    return n;
  };
  EXPECT_EQ(number("PRAGMA user_version"), 1);
  number("PRAGMA user_version = 2");
  try {
    rt::openStore(db, testFiles());
    ADD_FAILURE() << "a data set of format 2 was opened";
  } catch (const rt::StoreOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("was written by a later version of kesm2 (company data set format 2"),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(rt::storeIsOpen());
  EXPECT_EQ(number("PRAGMA user_version"), 2);
  EXPECT_EQ(number("SELECT count(*) FROM TITEM WHERE Name = 'kept'"), 1);
  number("PRAGMA user_version = 1");
  EXPECT_NO_THROW(rt::openStore(db, testFiles()));
}

// Another program finds the data set in use while any connection of this process to it is open: opening
// it again, and a thread's connection to the data set opened before closed afterwards, let go of none of the
// locks that say so (closing a descriptor of the file while a connection is open would), and the last
// connection closed leaves none.
TEST_F(StoreTest, ADataSetOpenedAgainStaysInUseForOtherProgramsUntilItsLastConnectionCloses) {
  const std::string cli = "/usr/bin/sqlite3";
  if (!std::filesystem::exists(cli)) SUPPORT_MISSING("the sqlite3 program is not installed");
  // Another program asks for the whole data set, as `kesm2 company drop-older-triggers` does.
  const auto takenWhole = [&] {
    return support::runProgram({cli, db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master; ROLLBACK;"})
               .exitCode == 0;
  };
  ASSERT_EQ(addItem(1, "one"), 0);
  EXPECT_FALSE(takenWhole());
  std::promise<void> read, reopened;
  std::thread other([&] {
    rt::OPEN(TITEM_DECL);
    TIT.Id = 1;
    rt::GET(TIT_Key::KeyId);
    EXPECT_EQ(rt::ErrorCode(), 0);
    read.set_value();
    reopened.get_future().wait();
  });  // its connection, to the data set opened before, closes as it ends
  read.get_future().wait();
  rt::openStore(db, testFiles());
  rt::OPEN(TITEM_DECL);
  reopened.set_value();
  other.join();
  EXPECT_FALSE(takenWhole());
  rt::closeStore();
  EXPECT_TRUE(takenWhole());
}

TEST_F(StoreTest, LineFilesAreTextFilesReadAndWrittenByLine) {
  rt::REMOVE(TLINES_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kFileNotFound);
  rt::OPEN(TLINES_DECL);
  EXPECT_EQ(rt::ErrorCode(), 2);
  rt::CREATE(TLINES_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(rt::name(TLINES_DECL), dir + "/TLines.txt");
  rt::OPEN(TLINES_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  for (const char* line : {"first line", "", "x\ty"}) {
    TLN.Record = line;
    rt::ADD(TLINES_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  EXPECT_EQ(rt::RECORDS(TLINES_DECL), 3);
  rt::SET(TLINES_DECL);
  std::vector<std::string> lines;
  for (rt::NEXT(TLINES_DECL); rt::ErrorCode() == 0; rt::NEXT(TLINES_DECL)) lines.push_back(TLN.Record.clip());
  EXPECT_EQ(rt::ErrorCode(), 33);
  EXPECT_EQ(lines, (std::vector<std::string>{"first line", "", "x\ty"}));
  rt::CLOSE(TLINES_DECL);
  std::ifstream in(dir + "/TLines.txt");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "first line\n\nx\ty\n");
  // Another name, and a line longer than the record is cut.
  std::ofstream(dir + "/other.txt") << "0123456789012345678901234567890123456789TAIL\r\nsecond\r\n";
  rt::setName(TLINES_DECL, "other.txt");
  rt::OPEN(TLINES_DECL);
  rt::NEXT(TLINES_DECL);
  EXPECT_EQ(TLN.Record.str(), "0123456789012345678901234567890123456789");
  rt::NEXT(TLINES_DECL);
  EXPECT_EQ(TLN.Record.clip(), "second");
  rt::CLOSE(TLINES_DECL);
  rt::REMOVE(TLINES_DECL);
  EXPECT_EQ(rt::ErrorCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/other.txt"));
  rt::setName(TLINES_DECL, "");
}

TEST_F(StoreTest, CreateAndRemoveOfATable) {
  ASSERT_EQ(addItem(1, "a"), 0);
  rt::CLOSE(TITEM_DECL);
  rt::REMOVE(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kFileNotFound);
  rt::CREATE(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::OPEN(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 0);
  ASSERT_EQ(addItem(1, "a"), 0);
  EXPECT_EQ(addItem(1, "a"), 40);
}

}  // namespace
}  // namespace storetest
