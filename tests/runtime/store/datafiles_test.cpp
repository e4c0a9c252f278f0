// Data files handled as files: set aside, swap in another data set's file, restore, copy a template.
#include <sqlite3.h>

#include "platform/runtime/store/datafiles.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

// The test borrows another data set's TItem file while its own is set aside, then puts its own
// back. Its paths vary the letter case (titem.tps, TITEM.TMP, TItem.tmp), so each step also relies
// on names matching whatever their case.
TEST_F(StoreTest, SetAsideSwapInAndRestoreADataFile) {
  ASSERT_EQ(addItem(1, "local"), 0);
  // Another data set with its own rows.
  std::string otherDir = dir + "/other";
  std::filesystem::create_directories(otherDir);
  rt::closeStore();
  rt::openStore(otherDir + "/company.db", testFiles(), {.create = true});
  rt::OPEN(TITEM_DECL);
  ASSERT_EQ(addItem(7, "theirs"), 0);
  ASSERT_EQ(addItem(8, "theirs too"), 0);
  rt::closeStore();
  rt::openStore(db, testFiles());

  // rename "titem.tps" to "titem.tmp", copy the other data set's file in, later put ours back.
  rt::removeDataFile(dir + "/TItem.tmp");
  EXPECT_EQ(rt::ErrorCode(), rt::kFileNotFound);
  rt::renameDataFile(dir + "/titem.tps", dir + "/TITEM.TMP");
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_FALSE(rt::dataFileExists(dir + "/TItem.tps"));
  rt::copyDataFile(otherDir + "/TItem.tps", dir + "/TItem.tps");
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::OPEN(TITEM_DECL);
  // Items 7 and 8 of the other data set; the local item 1 is out of reach under the set-aside
  // name.
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 2);
  EXPECT_EQ(addItem(7, "dup"), 40);  // the keys came along
  rt::CLOSE(TITEM_DECL);
  // The borrowed file goes first, which frees its name for the one set aside.
  rt::removeDataFile(dir + "/TItem.tps");
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::renameDataFile(dir + "/TItem.tmp", dir + "/TItem.tps");
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);
  rt::CLEAR(TITEM_DECL);
  // Stored as "local": finding it shows that the restored file still has its key, which ignores
  // case.
  TIT.Name = "LOCAL";
  rt::GET(TIT_Key::KeyName);
  EXPECT_EQ(rt::ErrorCode(), 0);
}

TEST_F(StoreTest, TemplateCopiedOverADataFileReplacesItWholeOrNotAtAll) {
  ASSERT_EQ(addItem(1, "old"), 0);
  auto makeTemplate = [&](const std::string& path, const char* rows) {
    sqlite3* h = nullptr;
    sqlite3_open(path.c_str(), &h);
    // The table has no keys of its own and a column TITEM_DECL does not declare, which must not
    // stop the copy.
    sqlite3_exec(h, "CREATE TABLE TITEM (Id INTEGER, Name TEXT, Unknown TEXT)", nullptr, nullptr, nullptr);
    sqlite3_exec(h, rows, nullptr, nullptr, nullptr);
    sqlite3_close(h);
  };
  makeTemplate(dir + "/good.tpl", "INSERT INTO TITEM VALUES (10,'Concrete','x'),(11,'Masonry','y')");
  // Id 10 comes twice: the template accepts it, but the unique KeyId refuses the second row during
  // the copy.
  makeTemplate(dir + "/bad.tpl", "INSERT INTO TITEM VALUES (10,'Concrete','x'),(10,'Again','y')");
  rt::CLOSE(TITEM_DECL);
  rt::copyDataFile(dir + "/bad.tpl", dir + "/titem.tps");
  EXPECT_EQ(rt::ErrorCode(), rt::kDuplicateKey);
  rt::copyDataFile(dir + "/missing.tpl", dir + "/titem.tps");
  EXPECT_EQ(rt::ErrorCode(), rt::kFileNotFound);
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 1);  // unchanged
  rt::CLOSE(TITEM_DECL);
  rt::copyDataFile(dir + "/good.tpl", dir + "/titem.tps");
  ASSERT_EQ(rt::ErrorCode(), 0);
  rt::OPEN(TITEM_DECL);
  rt::SET(TIT_Key::KeyName);
  // Item 1 is gone, so the template's rows replaced the old ones and were not added to them.
  EXPECT_EQ(readAll(), (std::vector<unsigned>{10, 11}));
}

}  // namespace
}  // namespace storetest
