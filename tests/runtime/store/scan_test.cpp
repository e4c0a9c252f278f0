// The scan helper: where a walk starts and where it stops, writes inside the walk, and a read error that
// is reported as an error, never as the end of the rows.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "platform/runtime/store/fields_scan.h"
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

// The connection is interrupted while the walk stands in the middle of the rows: the next read fails. Of
// a scan and of a walk of some fields alike.
TEST_F(ScanTest, AReadErrorInTheMiddleIsAnErrorNotTheEnd) {
  const auto interrupted = [](rt::ScanOutcome& scan, const std::function<bool()>& next) {
    ASSERT_TRUE(next());
    ASSERT_TRUE(next());
    sqlite3_progress_handler(rt::threadConnection(), 1, [](void*) { return 1; }, nullptr);
    EXPECT_FALSE(next());
    sqlite3_progress_handler(rt::threadConnection(), 0, nullptr, nullptr);
    EXPECT_TRUE(scan.failed());
    EXPECT_EQ(scan.error(), rt::kFileSystemError);
    EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);  // still posted
    EXPECT_NE(rt::FileErrorCode(), 0);
    EXPECT_FALSE(next());  // stays ended
    EXPECT_EQ(scan.count(), 2);
    rt::clearError();
    EXPECT_EQ(scan.message("Reading"), "File System Error Reading TItem (interrupted)");  // from the scan's own error
    EXPECT_EQ(rt::ErrorCode(), 0);
  };
  rt::Scan scan(keyOf(TITEM_DECL, "KeyId"));
  interrupted(scan, [&] { return scan.next(); });
  TITEM_Record record{};
  rt::FieldsScan fields(TITEM_DECL, {TITEM_DECL.layout.indexOf("Id")}, &record);
  interrupted(fields, [&] { return fields.next(); });
}

TEST_F(ScanTest, AScanOfAFileNotOpenHasFailed) {
  rt::CLOSE(TITEM_DECL);
  rt::Scan scan(TITEM_DECL);
  TITEM_Record record{};
  rt::FieldsScan fields(TITEM_DECL, {0}, &record);
  for (rt::ScanOutcome* outcome : {static_cast<rt::ScanOutcome*>(&scan), static_cast<rt::ScanOutcome*>(&fields)}) {
    EXPECT_EQ(outcome->error(), rt::kFileNotOpen);
    EXPECT_EQ(outcome->message(), "File Not Open Reading TItem");
  }
  EXPECT_FALSE(scan.next());
  EXPECT_FALSE(fields.next());
}


// A walk of some fields: every record in file order with the fields asked for as a read fills them (an
// array's every element, a wide decimal), the record's other bytes as they were, and the file's buffer
// and a walk of the file under way left alone.
TEST_F(ScanTest, AFieldsScanReadsItsFieldsInFileOrderAndLeavesTheFileAlone) {
  rt::Scan fill(keyOf(TITEM_DECL, "KeyId"));
  for (int n = 1; fill.next(); ++n) {
    TIT.Price = rt::Decimal::fromUnscaled(n * 125, 2);
    TIT.Big = rt::Decimal::fromUnscaled(n * -1234567, 4);
    TIT.Rate = n / 8.0;
    for (int k = 0; k < 3; ++k) TIT.Totals[k] = n * 10 + k;
    rt::PUT(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  const rt::RecordLayout& layout = TITEM_DECL.layout;
  std::vector<int> every(layout.fields().size());
  for (std::size_t f = 0; f < every.size(); ++f) every[f] = static_cast<int>(f);
  const struct {
    const char* what;
    std::vector<int> fields;
  } cases[] = {{"every field", every}, {"some", {layout.indexOf("Name"), layout.indexOf("Big"), layout.indexOf("Totals")}}, {"none", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fields not asked for hold values no record has.
    rt::CLEAR(TITEM_DECL);
    TIT.Amount = -4242;
    TIT.Day = 4242;
    const TITEM_Record untouched = TIT;
    std::vector<TITEM_Record> expected;
    rt::Scan whole(TITEM_DECL);
    while (whole.next()) {
      TITEM_Record e = untouched;
      for (const int f : c.fields) {
        const rt::FieldInfo& info = layout.fields()[static_cast<std::size_t>(f)];
        const std::size_t bytes = info.elemSize * static_cast<std::size_t>(std::max(info.dims, 1));
        std::memcpy(reinterpret_cast<char*>(&e) + info.offset, reinterpret_cast<const char*>(&TIT) + info.offset, bytes);
      }
      expected.push_back(e);
    }
    rt::Scan underWay(keyOf(TITEM_DECL, "KeyId"));
    ASSERT_TRUE(underWay.next());
    TIT.Amount = 777;  // the buffer as the body left it
    TITEM_Record record = untouched;
    rt::FieldsScan fields(TITEM_DECL, c.fields, &record);
    std::size_t n = 0;
    for (; fields.next(); ++n) {
      ASSERT_LT(n, expected.size());
      EXPECT_EQ(std::memcmp(&record, &expected[n], sizeof record), 0) << n;
    }
    EXPECT_EQ(n, expected.size());
    EXPECT_FALSE(fields.failed());
    EXPECT_EQ(fields.count(), static_cast<long long>(n));
    EXPECT_EQ(TIT.Amount, 777);
    ASSERT_TRUE(underWay.next());
    EXPECT_EQ(TIT.Id, 2u);
  }
  EXPECT_THROW(rt::FieldsScan(TLINES_DECL, {0}, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace storetest
