// The walk of records with the records they name, through one statement or read ahead: the same records in
// the same order, under the same read condition, as a scan of the key with a keyed read of each named
// record; records that name none (not on file, or by a value not stored as an integer), records stored
// out of their key's order, a condition lifted under way, and a read error reported as an error.
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/store/joined_scan.h"
#include "platform/runtime/store/read_fields.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

using rt::keyOf;

// Per link: its LinkId, position and note, and the Id and name of the item it names (0 and "" for none).
struct LinkRow {
  unsigned link = 0;
  rt::Position position = 0;
  std::string note;
  unsigned item = 0;
  std::string name;
  bool operator==(const LinkRow&) const = default;
};
using LinkRows = std::vector<LinkRow>;

struct LinksFrom {
  bool from = false;  // From{components} with the buffer's ItemId, else every link
  int components = 0;
  unsigned itemId = 0;
};

class JoinedScanTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    for (const auto& [id, name] : {std::pair<unsigned, const char*>{1, "one"}, {2, "two"}, {3, "three"}, {6, "six"}})
      ASSERT_EQ(addItem(id, name), 0);
    // Added out of the key's order; item 99 is not on file.
    const std::pair<unsigned, unsigned> lines[] = {{10, 1}, {14, 6}, {13, 99}, {11, 1}, {12, 3}, {15, 6}, {17, 2}, {16, 6}, {18, 1}};
    for (const auto& [link, item] : lines) ASSERT_EQ(addLink(link, item), 0);
  }
  void TearDown() override {
    rt::JoinedScan::setReadAheadLimit(kDefaultReadAhead);
    StoreTest::TearDown();
  }
  static inline const std::size_t kDefaultReadAhead = rt::JoinedScan::readAheadLimit();
  static constexpr std::pair<const char*, std::size_t> kReadAhead[] = {
      {"read ahead", std::size_t{1} << 20}, {"through the key", 0}, {"too many to read ahead", 300}};

  static rt::Key linkKey() { return keyOf(TLINK_DECL, "KeyItem"); }
  static rt::JoinedScan::Joined items() { return {keyOf(TITEM_DECL, "KeyId"), TLINK_DECL.layout.indexOf("ItemId")}; }

  static LinkRow row(bool found) {
    return {TLK.LinkId, rt::POSITION(TLINK_DECL), TLK.Note.clip(), found ? TIT.Id : 0u, found ? TIT.Name.clip() : ""};
  }

  // The walk as a scan of the key and a keyed read of each item give it; `lift` rows in, the condition is
  // lifted.
  static LinkRows nested(const LinksFrom& s, const rt::ReadCondition& condition, std::size_t lift = SIZE_MAX) {
    rt::CLEAR(TLINK_DECL);
    TLK.ItemId = s.itemId;
    rt::Scan scan = s.from ? rt::Scan(linkKey(), rt::Scan::From{s.components}) : rt::Scan(linkKey());
    scan.readOnlyWhere(condition);
    LinkRows rows;
    while (scan.next()) {
      rt::CLEAR(TITEM_DECL);
      TIT.Id = TLK.ItemId;
      rt::GET(keyOf(TITEM_DECL, "KeyId"));
      rows.push_back(row(rt::ErrorCode() == 0));
      if (rows.size() == lift) scan.readOnlyWhere({});
    }
    EXPECT_FALSE(scan.failed());
    return rows;
  }

  static LinkRows joined(const LinksFrom& s, const rt::ReadCondition& condition, std::size_t lift = SIZE_MAX) {
    rt::CLEAR(TLINK_DECL);
    TLK.ItemId = s.itemId;
    rt::JoinedScan scan = s.from ? rt::JoinedScan(linkKey(), rt::Scan::From{s.components}, items(), condition)
                                 : rt::JoinedScan(linkKey(), items(), condition);
    EXPECT_TRUE(scan.taken());
    LinkRows rows;
    for (;;) {
      // A record that names none leaves the named buffer as it was.
      rt::CLEAR(TITEM_DECL);
      TIT.Name = "kept";
      if (!scan.next()) break;
      if (!scan.found()) {
        EXPECT_EQ(TIT.Name.clip(), "kept");
      }
      rows.push_back(row(scan.found()));
      if (rows.size() == lift) {
        EXPECT_TRUE(scan.readOnlyWhere({}));
      }
    }
    EXPECT_FALSE(scan.failed());
    EXPECT_EQ(scan.count(), static_cast<long long>(rows.size()));
    return rows;
  }
};

TEST_F(JoinedScanTest, GivesTheRecordsOfAScanWithAKeyedReadOfEach) {
  rt::ReadCondition none;
  rt::ReadCondition noteNot11{{TLINK_DECL.layout.indexOf("Note"), rt::Comparison::NotEqual, std::nullopt, "line 11"}};
  rt::ReadCondition linkAbove12{{TLINK_DECL.layout.indexOf("LinkId"), rt::Comparison::Greater, rt::Decimal(12), ""}};
  const struct {
    const char* what;
    LinksFrom start;
    const rt::ReadCondition& condition;
    std::vector<unsigned> links;  // expected, in order
  } cases[] = {
      {"every link", {}, none, {10, 11, 18, 17, 12, 14, 15, 16, 13}},
      {"a text's condition", {}, noteNot11, {10, 18, 17, 12, 14, 15, 16, 13}},
      {"a number's condition", {}, linkAbove12, {18, 17, 14, 15, 16, 13}},
      {"from item 3", {.from = true, .components = 1, .itemId = 3}, linkAbove12, {14, 15, 16, 13}},
      {"from the first", {.from = true}, none, {10, 11, 18, 17, 12, 14, 15, 16, 13}},
  };
  for (const auto& c : cases) {
    const LinkRows expected = nested(c.start, c.condition);
    std::vector<unsigned> links;
    for (const LinkRow& r : expected) links.push_back(r.link);
    EXPECT_EQ(links, c.links) << c.what;
    EXPECT_EQ(expected.back().item, 0u) << c.what;  // 13 names no item on file
    for (const auto& [how, limit] : kReadAhead) {
      rt::JoinedScan::setReadAheadLimit(limit);
      EXPECT_EQ(joined(c.start, c.condition), expected) << c.what << ", " << how;
      // The condition lifted after two records: the rest comes as the scan gives it.
      EXPECT_EQ(joined(c.start, c.condition, 2), nested(c.start, c.condition, 2)) << c.what << ", " << how;
    }
  }
}

// A value another writer stored as a blob: a key value the index orders after every number (the walk read
// ahead leaves the order to the key), and a link that names no item here, though reading it as a number
// gives an item's Id (the caller reads such a record its own way).
TEST_F(JoinedScanTest, AValueStoredAsABlobComesAsTheKeyOrdersIt) {
  sqlite3* connection = rt::threadConnection();
  ASSERT_EQ(sqlite3_exec(connection, "UPDATE \"TLink\" SET \"ItemId\"=x'32' WHERE \"LinkId\"=10", nullptr, nullptr, nullptr), SQLITE_OK);
  const LinkRows expected = nested({}, {});
  ASSERT_EQ(expected.back().link, 10u);
  ASSERT_EQ(expected.back().item, 2u);
  for (const auto& [how, limit] : kReadAhead) {
    rt::JoinedScan::setReadAheadLimit(limit);
    const LinkRows rows = joined({}, {});
    EXPECT_EQ(rows.size(), expected.size()) << how;
    EXPECT_EQ(LinkRows(rows.begin(), rows.end() - 1), LinkRows(expected.begin(), expected.end() - 1)) << how;
    EXPECT_EQ(rows.back().link, 10u) << how;
    EXPECT_EQ(rows.back().item, 0u) << how;
  }
}

// The connection is interrupted in the middle of the records (through the key) or as they are read ahead:
// the walk fails and names the walked file; a walk over a file not open has failed.
TEST_F(JoinedScanTest, AReadErrorIsAnErrorNotTheEnd) {
  for (const auto& [how, limit] : kReadAhead) {
    rt::JoinedScan::setReadAheadLimit(limit);
    rt::JoinedScan scan(linkKey(), items());
    const bool ahead = limit > 1000;
    if (!ahead) {
      ASSERT_TRUE(scan.next()) << how;
    }
    sqlite3_progress_handler(rt::threadConnection(), 1, [](void*) { return 1; }, nullptr);
    EXPECT_FALSE(scan.next()) << how;
    sqlite3_progress_handler(rt::threadConnection(), 0, nullptr, nullptr);
    EXPECT_TRUE(scan.failed()) << how;
    EXPECT_EQ(scan.error(), rt::kFileSystemError) << how;
    EXPECT_FALSE(scan.next()) << how;  // stays ended
    EXPECT_EQ(scan.count(), ahead ? 0 : 1) << how;
    rt::clearError();
    EXPECT_EQ(scan.message("Reading"), "File System Error Reading TLink (interrupted)") << how;
  }
  rt::CLOSE(TITEM_DECL);
  rt::JoinedScan notOpen(linkKey(), items());
  EXPECT_FALSE(notOpen.next());
  EXPECT_EQ(notOpen.error(), rt::kFileNotOpen);
  EXPECT_EQ(notOpen.message(), "File Not Open Reading TItem");
}

// A record is settled when the store compared values of it that it writes so: of their column's kind, held
// by the field as they are. Values another writer left (a text, a real or a number beyond the field in a
// number column; a text with a trailing blank, too long for the field, or a blob in a text column) pass the
// store's comparisons unjudged, and such a record is not settled; nor is any without a condition, or with
// one lifted.
TEST_F(JoinedScanTest, ARecordIsSettledOnlyByValuesAsTheStoreWritesThem) {
  ASSERT_EQ(addLink(19, 2), 0);
  sqlite3* connection = rt::threadConnection();
  for (const char* sql : {"UPDATE \"TLink\" SET \"LinkId\"='x' WHERE \"LinkId\"=14", "UPDATE \"TLink\" SET \"LinkId\"=15.5 WHERE \"LinkId\"=15",
                          "UPDATE \"TLink\" SET \"LinkId\"=5000000000 WHERE \"LinkId\"=16",
                          "UPDATE \"TLink\" SET \"Note\"='line 17 ' WHERE \"LinkId\"=17",
                          "UPDATE \"TLink\" SET \"Note\"=x'6c696e65' WHERE \"LinkId\"=18",
                          "UPDATE \"TLink\" SET \"Note\"='a note longer than thirty bytes' WHERE \"LinkId\"=19"})
    ASSERT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  // The records whose LinkId and Note are as the store writes them, by position.
  std::vector<long long> asWritten;
  auto keep = [](void* out, int, char** values, char**) {
    static_cast<std::vector<long long>*>(out)->push_back(std::stoll(values[0]));
    return 0;
  };
  ASSERT_EQ(sqlite3_exec(connection,
                         "SELECT \"_pos\" FROM \"TLink\" WHERE typeof(\"LinkId\")='integer' AND \"LinkId\" BETWEEN 0 AND 4294967295 "
                         "AND typeof(\"Note\")='text' AND length(CAST(\"Note\" AS BLOB))<=30 AND \"Note\" NOT LIKE '% '",
                         keep, &asWritten, nullptr),
            SQLITE_OK);
  ASSERT_EQ(asWritten.size(), 4u);  // links 10 to 13
  const int linkId = TLINK_DECL.layout.indexOf("LinkId"), note = TLINK_DECL.layout.indexOf("Note");
  const rt::ReadCondition both{{linkId, rt::Comparison::Greater, rt::Decimal(11), ""}, {note, rt::Comparison::NotEqual, std::nullopt, "x"}};
  const rt::ReadCondition none;
  for (const auto& [how, limit] : kReadAhead) {
    rt::JoinedScan::setReadAheadLimit(limit);
    for (const bool lift : {false, true}) {
      for (const rt::ReadCondition* condition : {&both, &none}) {
        SCOPED_TRACE(std::string(how) + (condition == &none ? ", no condition" : "") + (lift ? ", lifted" : ""));
        rt::JoinedScan scan(linkKey(), items(), *condition);
        int read = 0, settled = 0, foreign = 0;
        while (scan.next()) {
          const rt::Position at = rt::POSITION(TLINK_DECL);
          const bool clean = std::find(asWritten.begin(), asWritten.end(), at) != asWritten.end();
          const bool conditioned = condition == &both && !(lift && read >= 2);
          EXPECT_EQ(scan.settled(), conditioned && clean) << "position " << at;
          settled += scan.settled();
          foreign += !clean;
          if (++read == 2 && lift) scan.readOnlyWhere({});
        }
        EXPECT_FALSE(scan.failed());
        EXPECT_EQ(foreign, 6);  // every foreign value passes the comparisons
        if (condition == &both && !lift) {
          EXPECT_EQ(settled, 2);  // 12 and 13; 10 and 11 fail LinkId > 11
        }
      }
    }
  }
  // A compared field the walk does not read settles no record.
  rt::readOnlyFields(TLINK_DECL, {TLINK_DECL.layout.indexOf("ItemId")});
  for (const auto& [how, limit] : kReadAhead) {
    rt::JoinedScan::setReadAheadLimit(limit);
    rt::JoinedScan scan(linkKey(), items(), rt::ReadCondition{both[1]});
    int read = 0;
    for (; scan.next(); ++read) EXPECT_FALSE(scan.settled()) << how;
    EXPECT_EQ(read, 10) << how;
  }
  rt::readOnlyFields(TLINK_DECL, {});
}

TEST_F(JoinedScanTest, TheNamedKeyIsUniqueWithOneIntegerNamedByAnInteger) {
  const int itemId = TLINK_DECL.layout.indexOf("ItemId");
  EXPECT_TRUE(rt::JoinedScan::joins(TLINK_DECL, itemId, keyOf(TITEM_DECL, "KeyId")));
  EXPECT_FALSE(rt::JoinedScan::joins(TLINK_DECL, itemId, keyOf(TITEM_DECL, "KeyDay")));                        // not unique
  EXPECT_FALSE(rt::JoinedScan::joins(TLINK_DECL, TLINK_DECL.layout.indexOf("Note"), keyOf(TITEM_DECL, "KeyId")));  // a text
  EXPECT_THROW(rt::JoinedScan(linkKey(), {keyOf(TITEM_DECL, "KeyName"), itemId}), std::invalid_argument);
}

}  // namespace
}  // namespace storetest
