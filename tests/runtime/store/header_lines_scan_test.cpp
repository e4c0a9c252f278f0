// The walk of headers with their lines, through one statement or with the lines read ahead: the same
// headers and lines, in the same order, as a scan of the headers with a scan of each one's lines; headers
// without lines, lines without a header, a key's prefix and start, the fields read, lines too many to read
// ahead or linked by a value not stored as an integer, and a read error reported as an error.
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/store/header_lines_scan.h"
#include "platform/runtime/store/read_fields.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

using rt::keyOf;
using Ahead = rt::HeaderLinesScan;
using Walk = std::vector<std::pair<unsigned, std::vector<unsigned>>>;  // (header Id, its lines' LinkIds)

// How the headers are read: the key (nullptr: file order) and its start.
struct Start {
  const char* key = nullptr;
  enum { Whole, Prefix, From } how = Whole;
  int components = 0;
  bool past = false;
  const char* name = nullptr;  // the buffer's Name before the walk
  int amount = 0;              // ... and its Amount
  unsigned day = 0;            // ... and its Day
};

class HeaderLinesScanTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // KeyName is Name without regard to case, then Amount descending; KeyDay leaves out the items of no day.
    const struct {
      unsigned id;
      const char* name;
      int amount;
      unsigned day;
    } items[] = {{1, "beta", 5, 3}, {2, "Alpha", 1, 0}, {3, "alpha", 9, 2}, {4, "BETA", 5, 0}, {5, "gamma", 0, 1}, {6, "Alpha ", 9, 2}};
    for (const auto& r : items) {
      ASSERT_EQ(addItem(r.id, r.name, r.amount), 0);
      TIT.Day = r.day;
      rt::PUT(TITEM_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0);
    }
    // Item 1 has lines added apart, 3 one, 6 three, 2 one; 4 and 5 none; item 99 is not on file.
    const std::pair<unsigned, unsigned> lines[] = {{10, 1}, {14, 6}, {13, 99}, {11, 1}, {12, 3}, {15, 6}, {17, 2}, {16, 6}, {18, 1}};
    for (const auto& [link, item] : lines) ASSERT_EQ(addLink(link, item), 0);
  }

  void TearDown() override {
    Ahead::setReadAheadLimit(kDefaultReadAhead);
    StoreTest::TearDown();
  }
  static inline const std::size_t kDefaultReadAhead = Ahead::readAheadLimit();
  // The limits the walks are run under: lines read ahead, read with their headers, and too many to read
  // ahead (so read with their headers).
  static constexpr std::pair<const char*, std::size_t> kReadAhead[] = {{"read ahead", std::size_t{1} << 20}, {"with headers", 0}, {"too many to read ahead", 200}};

  static rt::HeaderLinesScan::Lines itemLines() { return {keyOf(TLINK_DECL, "KeyItem"), {TITEM_DECL.layout.indexOf("Id")}}; }

  static void setStart(const Start& s) {
    rt::CLEAR(TITEM_DECL);
    if (s.name) TIT.Name = s.name;
    TIT.Amount = s.amount;
    TIT.Day = s.day;
  }

  // The walk as two nested scans give it.
  static Walk nested(const Start& s) {
    setStart(s);
    std::unique_ptr<rt::Scan> headers;
    if (!s.key) headers = std::make_unique<rt::Scan>(TITEM_DECL);
    else if (s.how == Start::Whole) headers = std::make_unique<rt::Scan>(keyOf(TITEM_DECL, s.key));
    else if (s.how == Start::Prefix) headers = std::make_unique<rt::Scan>(keyOf(TITEM_DECL, s.key), s.components);
    else headers = std::make_unique<rt::Scan>(keyOf(TITEM_DECL, s.key), rt::Scan::From{s.components, s.past});
    Walk walk;
    while (headers->next()) {
      walk.emplace_back(TIT.Id, std::vector<unsigned>{});
      rt::CLEAR(TLINK_DECL);
      TLK.ItemId = TIT.Id;
      rt::Scan lines(keyOf(TLINK_DECL, "KeyItem"), 1);
      while (lines.next()) walk.back().second.push_back(TLK.LinkId);
      EXPECT_FALSE(lines.failed());
    }
    EXPECT_FALSE(headers->failed());
    return walk;
  }

  static std::unique_ptr<rt::HeaderLinesScan> joined(const Start& s) {
    setStart(s);
    if (!s.key) return std::make_unique<rt::HeaderLinesScan>(TITEM_DECL, itemLines());
    const rt::Key key = keyOf(TITEM_DECL, s.key);
    if (s.how == Start::Whole) return std::make_unique<rt::HeaderLinesScan>(key, itemLines());
    if (s.how == Start::Prefix) return std::make_unique<rt::HeaderLinesScan>(key, s.components, itemLines());
    return std::make_unique<rt::HeaderLinesScan>(key, rt::Scan::From{s.components, s.past}, itemLines());
  }

  // The walk through one statement; each line checked against its header and its own record.
  static Walk walkJoined(rt::HeaderLinesScan& scan) {
    Walk walk;
    while (scan.nextHeader()) {
      walk.emplace_back(TIT.Id, std::vector<unsigned>{});
      while (scan.nextLine()) {
        EXPECT_EQ(TLK.ItemId, TIT.Id);
        EXPECT_EQ(TLK.Note.clip(), "line " + std::to_string(TLK.LinkId));
        walk.back().second.push_back(TLK.LinkId);
      }
    }
    EXPECT_FALSE(scan.failed());
    EXPECT_EQ(rt::ErrorCode(), 0);
    EXPECT_EQ(scan.count(), static_cast<long long>(walk.size()));
    return walk;
  }
};

TEST_F(HeaderLinesScanTest, GivesTheHeadersAndLinesOfTwoNestedScans) {
  struct Case {
    const char* what;
    Start start;
    Walk expected;  // empty: only compared with the nested scans
  };
  const Case cases[] = {
      {"file order", {}, {{1, {10, 11, 18}}, {2, {17}}, {3, {12}}, {4, {}}, {5, {}}, {6, {14, 15, 16}}}},
      {"a key of names any case, amounts descending", {.key = "KeyName"}, {{3, {12}}, {6, {14, 15, 16}}, {2, {17}}, {1, {10, 11, 18}}, {4, {}}, {5, {}}}},
      {"one name", {.key = "KeyName", .how = Start::Prefix, .components = 1, .name = "ALPHA"}, {{3, {12}}, {6, {14, 15, 16}}, {2, {17}}}},
      {"name and amount", {.key = "KeyName", .how = Start::Prefix, .components = 2, .name = "beta", .amount = 5}, {{1, {10, 11, 18}}, {4, {}}}},
      {"a name no item has", {.key = "KeyName", .how = Start::Prefix, .components = 1, .name = "delta"}, {}},
      {"from a name on", {.key = "KeyName", .how = Start::From, .components = 1, .name = "b"}, {{1, {10, 11, 18}}, {4, {}}, {5, {}}}},
      {"from a name and amount on (parts of either direction)", {.key = "KeyName", .how = Start::From, .components = 2, .name = "alpha", .amount = 5}, {}},
      {"past a name", {.key = "KeyName", .how = Start::From, .components = 1, .past = true, .name = "alpha"}, {}},
      {"an optional key leaves the items of no day out", {.key = "KeyDay"}, {}},
      {"from a day on", {.key = "KeyDay", .how = Start::From, .components = 1, .day = 2}, {}},
  };
  for (const Case& c : cases) {
    const Walk expected = nested(c.start);
    if (!c.expected.empty()) {
      EXPECT_EQ(expected, c.expected) << c.what;
    }
    for (const auto& [how, limit] : kReadAhead) {
      Ahead::setReadAheadLimit(limit);
      auto scan = joined(c.start);
      EXPECT_EQ(walkJoined(*scan), expected) << c.what << ", lines " << how;
    }
  }
}

// A link another writer stored as a text is met as the statement meets it: a text equals no number, not
// even the 0 that reading it as a number gives.
TEST_F(HeaderLinesScanTest, ALinkStoredAsATextMeetsNoHeader) {
  ASSERT_EQ(addItem(0, "zero"), 0);
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(), "UPDATE \"TLink\" SET \"ItemId\"='x' WHERE \"LinkId\"=13", nullptr, nullptr, nullptr), SQLITE_OK);
  const Walk expected = nested({.key = "KeyId"});
  EXPECT_EQ(expected.front(), (std::pair<unsigned, std::vector<unsigned>>{0, {}}));
  for (const auto& [how, limit] : kReadAhead) {
    Ahead::setReadAheadLimit(limit);
    auto scan = joined({.key = "KeyId"});
    EXPECT_EQ(walkJoined(*scan), expected) << how;
  }
}

// Lines met on a text without regard to case (and trailing blanks), in a key of two components, the second
// descending: the items as lines of the links whose note names them.
TEST_F(HeaderLinesScanTest, LinesMeetATextAsTheirKeyComparesIt) {
  const char* notes[] = {"ALPHA", "beta", "zeta", "Gamma"};
  unsigned link = 30;
  for (const char* note : notes) {
    rt::CLEAR(TLINK_DECL);
    TLK.LinkId = link++;
    TLK.Note = note;
    rt::ADD(TLINK_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  using Named = std::vector<std::pair<unsigned, std::vector<unsigned>>>;
  Named nestedWalk;
  rt::CLEAR(TLINK_DECL);
  TLK.LinkId = 30;
  for (rt::Scan links(keyOf(TLINK_DECL, "KeyLinkId"), rt::Scan::From{1}); links.next();) {
    nestedWalk.emplace_back(TLK.LinkId, std::vector<unsigned>{});
    rt::CLEAR(TITEM_DECL);
    TIT.Name = TLK.Note.clip();
    for (rt::Scan items(keyOf(TITEM_DECL, "KeyName"), 1); items.next();) nestedWalk.back().second.push_back(TIT.Id);
  }
  EXPECT_EQ(nestedWalk, (Named{{30, {3, 6, 2}}, {31, {1, 4}}, {32, {}}, {33, {5}}}));
  Named joinedWalk;
  rt::CLEAR(TLINK_DECL);
  TLK.LinkId = 30;
  rt::HeaderLinesScan scan(keyOf(TLINK_DECL, "KeyLinkId"), rt::Scan::From{1},
                           {keyOf(TITEM_DECL, "KeyName"), {TLINK_DECL.layout.indexOf("Note")}});
  while (scan.nextHeader()) {
    joinedWalk.emplace_back(TLK.LinkId, std::vector<unsigned>{});
    while (scan.nextLine()) joinedWalk.back().second.push_back(TIT.Id);
  }
  EXPECT_FALSE(scan.failed());
  EXPECT_EQ(joinedWalk, nestedWalk);
}

// Lines not asked for are passed over; between the calls the line file may be read by another way, and the
// lines still come whole; lines read in part get only the fields read.
TEST_F(HeaderLinesScanTest, TheBodyMayLeaveLinesAndReadTheLineFile) {
  rt::HeaderLinesScan firstLines(keyOf(TITEM_DECL, "KeyId"), itemLines());
  std::vector<std::pair<unsigned, unsigned>> firsts;
  while (firstLines.nextHeader())
    if (firstLines.nextLine()) firsts.emplace_back(TIT.Id, TLK.LinkId);
  EXPECT_FALSE(firstLines.failed());
  EXPECT_EQ(firsts, (std::vector<std::pair<unsigned, unsigned>>{{1, 10}, {2, 17}, {3, 12}, {6, 14}}));

  rt::HeaderLinesScan counted(keyOf(TITEM_DECL, "KeyId"), itemLines());
  std::vector<unsigned> lines;
  while (counted.nextHeader()) {
    // A count of the header's lines by a scan of their own, as a builder sums over them.
    rt::CLEAR(TLINK_DECL);
    TLK.ItemId = TIT.Id;
    long long own = 0;
    for (rt::Scan scan(keyOf(TLINK_DECL, "KeyItem"), 1); scan.next();) ++own;
    long long joinedCount = 0;
    while (counted.nextLine()) {
      ++joinedCount;
      lines.push_back(TLK.LinkId);
      EXPECT_EQ(TLK.Note.clip(), "line " + std::to_string(TLK.LinkId));
    }
    EXPECT_EQ(joinedCount, own) << TIT.Id;
  }
  EXPECT_EQ(lines, (std::vector<unsigned>{10, 11, 18, 17, 12, 14, 15, 16}));

  rt::CLEAR(TLINK_DECL);
  TLK.LinkId = 10;
  rt::GET(keyOf(TLINK_DECL, "KeyLinkId"));
  ASSERT_EQ(rt::ErrorCode(), 0);
  const rt::Position tenAt = rt::POSITION(TLINK_DECL);
  rt::readOnlyFields(TLINK_DECL, {TLINK_DECL.layout.indexOf("LinkId")}, rt::UnreadFields::Marked);
  for (const auto& [how, limit] : kReadAhead) {
    Ahead::setReadAheadLimit(limit);
    rt::CLEAR(TLINK_DECL);
    TLK.Note = "kept";
    rt::HeaderLinesScan inPart(keyOf(TITEM_DECL, "KeyId"), itemLines());
    ASSERT_TRUE(inPart.nextHeader());
    EXPECT_EQ(TLK.Note.clip(), "kept") << how;  // the line buffer is nextLine()'s alone
    ASSERT_TRUE(inPart.nextLine());
    EXPECT_EQ(TLK.LinkId, 10u) << how;
    EXPECT_EQ(TLK.ItemId, 1u) << how;  // a key's field, always read
    EXPECT_EQ(std::string(TLK.Note.view()), std::string(30, '?')) << how;
    EXPECT_EQ(rt::POSITION(TLINK_DECL), tenAt) << how;  // the line read is the file's current record
  }
  rt::readOnlyFields(TLINK_DECL, {});
}

// The connection is interrupted in the middle of the rows (a header's read, a line's when they come with
// their headers) or as the lines are read ahead: the walk fails, and names the file whose read failed; a
// walk over a file not open has failed.
TEST_F(HeaderLinesScanTest, AReadErrorIsAnErrorNotTheEnd) {
  const struct {
    std::size_t limit;
    bool inLines;
  } cases[] = {{0, false}, {0, true}, {kDefaultReadAhead, false}};
  for (const auto& [limit, inLines] : cases) {
    Ahead::setReadAheadLimit(limit);
    rt::HeaderLinesScan scan(keyOf(TITEM_DECL, "KeyId"), itemLines());
    ASSERT_TRUE(scan.nextHeader());
    ASSERT_TRUE(scan.nextLine());
    sqlite3_progress_handler(rt::threadConnection(), 1, [](void*) { return 1; }, nullptr);
    EXPECT_FALSE(inLines ? scan.nextLine() : scan.nextHeader());
    sqlite3_progress_handler(rt::threadConnection(), 0, nullptr, nullptr);
    EXPECT_TRUE(scan.failed());
    EXPECT_EQ(scan.error(), rt::kFileSystemError);
    EXPECT_EQ(rt::ErrorCode(), rt::kFileSystemError);  // still posted
    EXPECT_FALSE(scan.nextHeader());                   // stays ended
    EXPECT_FALSE(scan.nextLine());
    EXPECT_EQ(scan.count(), 1);
    rt::clearError();
    EXPECT_EQ(scan.message("Reading"), inLines ? "File System Error Reading TLink (interrupted)" : "File System Error Reading TItem (interrupted)");
    EXPECT_EQ(rt::ErrorCode(), 0);
  }

  // The pass that reads the lines ahead (the one statement over the line file alone) is interrupted.
  Ahead::setReadAheadLimit(kDefaultReadAhead);
  sqlite3* connection = rt::threadConnection();
  rt::HeaderLinesScan ahead(keyOf(TITEM_DECL, "KeyId"), itemLines());
  sqlite3_progress_handler(
      connection, 1,
      [](void* open) {
        auto* on = static_cast<sqlite3*>(open);
        for (sqlite3_stmt* s = sqlite3_next_stmt(on, nullptr); s; s = sqlite3_next_stmt(on, s)) {
          const std::string_view sql = sqlite3_sql(s);
          if (sqlite3_stmt_busy(s) && sql.find("FROM \"TLINK\"") != std::string_view::npos && sql.find("TITEM") == std::string_view::npos) return 1;
        }
        return 0;
      },
      connection);
  EXPECT_FALSE(ahead.nextHeader());
  sqlite3_progress_handler(connection, 0, nullptr, nullptr);
  EXPECT_TRUE(ahead.failed());
  EXPECT_EQ(ahead.count(), 0);
  EXPECT_FALSE(ahead.nextHeader());
  rt::clearError();
  EXPECT_EQ(ahead.message("Reading"), "File System Error Reading TLink (interrupted)");

  rt::CLOSE(TLINK_DECL);
  rt::HeaderLinesScan notOpen(keyOf(TITEM_DECL, "KeyId"), itemLines());
  EXPECT_FALSE(notOpen.nextHeader());
  EXPECT_EQ(notOpen.error(), rt::kFileNotOpen);
  EXPECT_EQ(notOpen.message(), "File Not Open Reading TLink");
}

TEST_F(HeaderLinesScanTest, LinksMustMeetTheLineKey) {
  const rt::Key lineKey = keyOf(TLINK_DECL, "KeyItem");
  EXPECT_THROW(rt::HeaderLinesScan(keyOf(TITEM_DECL, "KeyId"), {lineKey, {}}), std::invalid_argument);
  EXPECT_THROW(rt::HeaderLinesScan(keyOf(TITEM_DECL, "KeyId"), {lineKey, {TITEM_DECL.layout.indexOf("Name")}}), std::invalid_argument);
  const int id = TITEM_DECL.layout.indexOf("Id");
  EXPECT_THROW(rt::HeaderLinesScan(keyOf(TITEM_DECL, "KeyId"), {lineKey, {id, id}}), std::invalid_argument);
}

}  // namespace
}  // namespace storetest
