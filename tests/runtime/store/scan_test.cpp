// The scan helper: where a walk starts and where it stops, writes inside the walk, and a read error that
// is reported as an error, never as the end of the rows.
#include <sqlite3.h>

#include "platform/runtime/store/scan.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

using rt::keyOf;

class ScanTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // KeyName is Name without regard to case, then Amount descending.
    const struct {
      unsigned id;
      const char* name;
      int amount;
    } rows[] = {{1, "beta", 5}, {2, "Alpha", 1}, {3, "alpha", 9}, {4, "BETA", 5}, {5, "gamma", 0}, {6, "Alpha ", 9}};
    for (const auto& r : rows) ASSERT_EQ(addItem(r.id, r.name, r.amount), 0);
  }
  static std::vector<unsigned> walk(rt::Scan& scan) {
    std::vector<unsigned> ids;
    while (scan.next()) ids.push_back(TIT.Id);
    EXPECT_FALSE(scan.failed());
    EXPECT_EQ(rt::ErrorCode(), 0);
    EXPECT_EQ(scan.count(), static_cast<long long>(ids.size()));
    return ids;
  }
};

TEST_F(ScanTest, StartsAndStopsWhereTheKeyPrefixSays) {
  struct Case {
    const char* name;
    const char* startName;  // the buffer's Name before the scan (nullptr: from the first record)
    int startAmount;        // a later component: ignored unless in the prefix
    int prefix;
    std::vector<unsigned> ids;
    unsigned left;  // the Id the buffer holds once the rows ended: the last one read, never the one beyond
  };
  const Case cases[] = {
      {"whole key", nullptr, 0, 0, {3, 6, 2, 1, 4, 5}, 5},
      {"one name, any case, trailing blanks aside", "ALPHA", 0, 1, {3, 6, 2}, 2},
      {"the amount after the prefix does not move the start", "alpha", 5, 1, {3, 6, 2}, 2},
      {"name and amount", "alpha", 9, 2, {3, 6}, 6},
      {"name and an amount no record has", "beta", 4, 2, {}, 0},
      {"a name no record has", "delta", 0, 1, {}, 0},
      {"prefix 0 is the whole key", "zeta", 0, 0, {3, 6, 2, 1, 4, 5}, 5},
  };
  for (const Case& c : cases) {
    rt::CLEAR(TITEM_DECL);
    std::vector<unsigned> ids;
    if (c.startName) {
      TIT.Name = c.startName;
      TIT.Amount = c.startAmount;
      rt::Scan scan(keyOf(TITEM_DECL, "KeyName"), c.prefix);
      ids = walk(scan);
    } else {
      rt::Scan scan(keyOf(TITEM_DECL, "KeyName"));
      ids = walk(scan);
    }
    EXPECT_EQ(ids, c.ids) << c.name;
    EXPECT_EQ(TIT.Id, c.left) << c.name;
  }
  rt::Scan inFileOrder(TITEM_DECL);
  EXPECT_EQ(walk(inFileOrder), (std::vector<unsigned>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ScanTest, TheBodyMayDeleteAndChangeTheRecordJustRead) {
  rt::CLEAR(TITEM_DECL);
  TIT.Name = "beta";
  rt::Scan doomed(keyOf(TITEM_DECL, "KeyName"), 1);
  while (doomed.next()) {
    rt::DELETE(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  EXPECT_FALSE(doomed.failed());
  EXPECT_EQ(doomed.count(), 2);

  rt::Scan all(keyOf(TITEM_DECL, "KeyId"));
  while (all.next()) {
    TIT.Amount = TIT.Amount + 100;
    rt::PUT(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  rt::Scan check(keyOf(TITEM_DECL, "KeyId"));
  std::vector<int> amounts;
  while (check.next()) amounts.push_back(TIT.Amount);
  EXPECT_EQ(amounts, (std::vector<int>{101, 109, 100, 109}));
}

// The connection is interrupted while the walk stands in the middle of the rows: the next read fails.
TEST_F(ScanTest, AReadErrorInTheMiddleIsAnErrorNotTheEnd) {
  rt::Scan scan(keyOf(TITEM_DECL, "KeyId"));
  ASSERT_TRUE(scan.next());
  ASSERT_TRUE(scan.next());
  sqlite3_progress_handler(rt::threadConnection(), 1, [](void*) { return 1; }, nullptr);
  EXPECT_FALSE(scan.next());
  sqlite3_progress_handler(rt::threadConnection(), 0, nullptr, nullptr);
  EXPECT_TRUE(scan.failed());
  EXPECT_EQ(scan.error(), rt::kFileSystemError);
  EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);  // still posted
  EXPECT_NE(rt::FileErrorCode(), 0);
  EXPECT_FALSE(scan.next());  // stays ended
  EXPECT_EQ(scan.count(), 2);
  rt::clearError();
  EXPECT_EQ(scan.message("Reading"), "File System Error Reading TItem (interrupted)");  // from the scan's own error
  EXPECT_EQ(rt::ErrorCode(), 0);
}

TEST_F(ScanTest, AScanOfAFileNotOpenHasFailed) {
  rt::CLOSE(TITEM_DECL);
  rt::Scan scan(TITEM_DECL);
  EXPECT_FALSE(scan.next());
  EXPECT_EQ(scan.error(), rt::kFileNotOpen);
  EXPECT_EQ(scan.message(), "File Not Open Reading TItem");
}

}  // namespace
}  // namespace storetest
