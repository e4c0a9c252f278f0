// Reading in key order and file order: SET/NEXT/PREVIOUS, GET, POSITION/RESET, RECORDS.
#include <algorithm>
#include <functional>
#include <cctype>
#include <random>

#include <sqlite3.h>

#include "platform/runtime/core/text.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

using rt::keyOf;

// Forward and backward reads of one key must mirror each other, ties included. Names group without
// regard to case, so the alphas come as 3 and 6 (amount 9, in add order) and then 2 (amount 1),
// although 2 was added first.
TEST_F(StoreTest, KeyOrderIgnoresCaseSortsDescendingComponentsAndKeepsDuplicatesInAddOrder) {
  // Name (no case) ascending, then Amount descending; equal values in the order added.
  ASSERT_EQ(addItem(1, "beta", 5), 0);
  ASSERT_EQ(addItem(2, "Alpha", 1), 0);
  ASSERT_EQ(addItem(3, "alpha", 9), 0);
  ASSERT_EQ(addItem(4, "BETA", 5), 0);
  ASSERT_EQ(addItem(5, "gamma", 0), 0);
  ASSERT_EQ(addItem(6, "Alpha", 9), 0);
  rt::SET(TIT_Key::KeyName);
  EXPECT_EQ(readAll(), (std::vector<unsigned>{3, 6, 2, 1, 4, 5}));
  // The key is looked up here by its prefixed name. A new SET drops the old place, so the backward
  // read starts at the last record, and ties come reversed as well: 4 before 1, 6 before 3.
  rt::SET(keyOf(TITEM_DECL, "TIT:KeyName"));
  EXPECT_EQ(readAll(false), (std::vector<unsigned>{5, 4, 1, 2, 6, 3}));
}

TEST_F(StoreTest, DecimalKeysSortNumerically) {
  struct Row {
    unsigned id;
    const char* big;
  };
  // The values are picked so that an order of their texts would differ from the numeric one: as
  // text "10" sorts before "9.9999". The last has 21 digits, more than a 64-bit integer holds.
  const Row rows[] = {{1, "10"}, {2, "-2.5"}, {3, "9.9999"}, {4, "-100"}, {5, "0"}, {6, "123456789012345678901"}};
  for (const Row& r : rows) {
    rt::CLEAR(TITEM_DECL);
    TIT.Id = r.id;
    TIT.Big = *rt::Decimal::parse(r.big);
    // The cast comes before the subtraction because Id is unsigned: for id 1, 150 - 500 must give
    // -350 (-3.50) and not wrap around. Prices rise with the id, so the descending key returns the
    // ids from 6 down to 1.
    TIT.Price = rt::Decimal::fromUnscaled(static_cast<long long>(r.id) * 150 - 500, 2);
    rt::ADD(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  rt::SET(TIT_Key::KeyBig);
  EXPECT_EQ(readAll(), (std::vector<unsigned>{4, 2, 5, 3, 1, 6}));
  // Price is a descending key: 4.00, 2.50, 1.00, -0.50, -2.00, -3.50.
  rt::SET(TIT_Key::KeyPrice);
  EXPECT_EQ(readAll(), (std::vector<unsigned>{6, 5, 4, 3, 2, 1}));
  // Clearing first makes sure the digits compared below come from the stored record and not from
  // the buffer. All 21 digits must survive, shown with the field's four places.
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 6;
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(TIT.Big.toString(), "123456789012345678901.0000");
}

TEST_F(StoreTest, NextAndPreviousAcrossTheEnds) {
  // Ids in steps of ten leave gaps, so that a start value such as 25 can fall between two records.
  for (unsigned id = 1; id <= 5; ++id) ASSERT_EQ(addItem(id * 10, "n"), 0);
  const auto key = TIT_Key::KeyId;
  rt::SET(key);
  EXPECT_EQ(readAll(), (std::vector<unsigned>{10, 20, 30, 40, 50}));
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotAvailable);
  EXPECT_EQ(rt::Error(), "Record Not Available");
  rt::NEXT(TITEM_DECL);  // still past the end
  EXPECT_EQ(rt::ErrorCode(), 33);
  // Having run past the end, a backward read begins with the last record itself, 50, and not with
  // the one before it.
  EXPECT_EQ(readAll(false), (std::vector<unsigned>{50, 40, 30, 20, 10}));
  rt::PREVIOUS(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 33);
  // Changing direction continues from the record last read.
  rt::SET(key);
  rt::NEXT(TITEM_DECL);
  rt::NEXT(TITEM_DECL);
  rt::NEXT(TITEM_DECL);
  ASSERT_EQ(TIT.Id, 30u);
  rt::PREVIOUS(TITEM_DECL);
  EXPECT_EQ(TIT.Id, 20u);
  rt::NEXT(TITEM_DECL);
  EXPECT_EQ(TIT.Id, 30u);
  // SET(key, key) from the buffer's values, reading either way.
  rt::CLEAR(TITEM_DECL);
  // No record has 25, so a forward read starts at the next higher one, 30. With the exact value 30
  // set below, the start record is included, also when reading backward.
  TIT.Id = 25;
  rt::SET(key, key);
  EXPECT_EQ(readAll(), (std::vector<unsigned>{30, 40, 50}));
  TIT.Id = 30;
  rt::SET(key, key);
  EXPECT_EQ(readAll(false), (std::vector<unsigned>{30, 20, 10}));
  // A start beyond the last record is not an error of SET here; the NEXT after it reports that
  // there is nothing to read.
  TIT.Id = 99;
  rt::SET(key, key);
  rt::NEXT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 33);
  // Without SET there is nothing to read.
  rt::CLOSE(TITEM_DECL);
  rt::OPEN(TITEM_DECL);
  rt::NEXT(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 33);
}

// NEXT and PREVIOUS in any mix, deleting now and then, against a model of the key's order: a key
// ignoring case and trailing blanks with a descending second component, and a descending DECIMAL key
// over negative and positive values. Duplicates keep their add order.
TEST_F(StoreTest, MixedNextPreviousAndDeletesFollowTheKeyOrder) {
  struct Row {
    unsigned id;
    std::string name;
    int amount;
    long long priceCents;
  };
  // Trailing blanks go, leading ones stay: "B " and "b" are equal, while " a" is a name of its
  // own. The cast to unsigned char is needed because tolower is undefined for other negative
  // values.
  auto folded = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  struct Order {
    const char* key;
    std::function<bool(const Row&, const Row&)> less;
  };
  const Order orders[] = {
      {"KeyName", [&](const Row& a, const Row& b) {
         if (folded(a.name) != folded(b.name)) return folded(a.name) < folded(b.name);
         return a.amount > b.amount;
       }},
      {"KeyPrice", [](const Row& a, const Row& b) { return a.priceCents > b.priceCents; }},
  };
  // A fixed seed repeats the same steps on each run with the same library, so a step number in a
  // failure message can be found again.
  std::mt19937 rng(7);
  const char* names[] = {"a", "A", "b", "B ", "ab", " a", "Ab"};
  std::vector<Row> rows;
  for (unsigned id = 1; id <= 40; ++id) {
    // Amounts run from -2 to 2 and prices from -3 to 3 cents, so 40 rows must contain many ties.
    // The casts come before the subtraction because the generator's values are unsigned.
    rows.push_back({id, names[rng() % 7], static_cast<int>(rng() % 5) - 2, static_cast<long long>(rng() % 7) - 3});
    ASSERT_EQ(addItem(id, rows.back().name, rows.back().amount, rows.back().priceCents), 0);
  }
  for (const Order& order : orders) {
    SCOPED_TRACE(order.key);
    std::vector<Row> model = rows;
    // The sort has to be stable: rows stand in the order added, and ties must keep that order as
    // the key does.
    std::stable_sort(model.begin(), model.end(), order.less);
    rt::SET(keyOf(TITEM_DECL, order.key));
    // The state says how to read the index "at": it is the row last read in OnRow, the gap a
    // deleted row left in AfterDelete, and unused in the other three.
    enum { Start, OnRow, AfterDelete, PastEnd, BeforeStart } state = Start;
    long at = -1;
    for (int step = 0; step < 400; ++step) {
      // Two steps in three go forward, so the walk drifts to the end and also turns around there.
      bool forward = rng() % 3 != 0;
      forward ? rt::NEXT(TITEM_DECL) : rt::PREVIOUS(TITEM_DECL);
      long n = static_cast<long>(model.size()), want = 0;
      switch (state) {
        case Start: want = forward ? 0 : n - 1; break;
        case OnRow: want = forward ? at + 1 : at - 1; break;
        // Erasing a row moves its successor into the same index. After deleting index 3, NEXT must
        // deliver the new index 3 and PREVIOUS index 2.
        case AfterDelete: want = forward ? at : at - 1; break;
        case PastEnd: want = forward ? n : n - 1; break;
        case BeforeStart: want = forward ? 0 : -1; break;
      }
      // Running off either end is a place of its own: repeating the direction fails again, turning
      // back gives the nearest row. A model emptied by deletes ends up here too, since n is then
      // 0.
      if (want < 0 || want >= n) {
        ASSERT_EQ(rt::ErrorCode(), rt::kRecordNotAvailable) << "step " << step;
        state = want < 0 ? BeforeStart : PastEnd;
        continue;
      }
      ASSERT_EQ(rt::ErrorCode(), 0) << "step " << step;
      ASSERT_EQ(TIT.Id, model[static_cast<std::size_t>(want)].id) << "step " << step;
      at = want;
      state = OnRow;
      if (rng() % 10 == 0) {
        rt::DELETE(TITEM_DECL);
        ASSERT_EQ(rt::ErrorCode(), 0);
        unsigned gone = TIT.Id;
        // The row leaves both lists: the model serves this key, while rows is what the next key's
        // model is built from and must match the file.
        rows.erase(std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.id == gone; }));
        model.erase(model.begin() + at);
        state = AfterDelete;
      }
    }
  }
}

TEST_F(StoreTest, ScanWhileKeyPartMatchesWithDeletesOnTheWay) {
  // The usual loop: clear, set the leading component, read on while it matches; deleting as it goes.
  struct Link {
    unsigned linkId, itemId;
  };
  for (Link l : {Link{1, 7}, Link{2, 8}, Link{3, 7}, Link{4, 7}, Link{5, 9}}) {
    rt::CLEAR(TLINK_DECL);
    TLK.LinkId = l.linkId;
    TLK.ItemId = l.itemId;
    rt::ADD(TLINK_DECL);
  }
  const auto key = TLK_Key::KeyItem;
  rt::CLEAR(TLINK_DECL);
  TLK.ItemId = 7;
  rt::SET(key, key);
  std::vector<unsigned> seen;
  for (;;) {
    rt::NEXT(TLINK_DECL);
    // The walk has no upper bound of its own, so the loop must check the component itself. After
    // links 1, 3 and 4 it reads link 5 with item 9 and stops before deleting it.
    if (rt::ErrorCode() || TLK.ItemId != 7) break;
    seen.push_back(TLK.LinkId);
    rt::DELETE(TLINK_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  EXPECT_EQ(seen, (std::vector<unsigned>{1, 3, 4}));
  EXPECT_EQ(rt::RECORDS(TLINK_DECL), 2);
}

TEST_F(StoreTest, GetByKeyAndByPosition) {
  ASSERT_EQ(addItem(1, "One"), 0);
  ASSERT_EQ(addItem(2, "Two"), 0);
  // The position is that of the record just added, Id 2, and is used below for both GET and RESET.
  rt::Position two = rt::POSITION(TITEM_DECL);
  EXPECT_NE(two, 0);
  rt::CLEAR(TITEM_DECL);
  TIT.Name = "ONE";  // the key ignores case
  rt::GET(TIT_Key::KeyName);
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(TIT.Id, 1u);
  EXPECT_EQ(TIT.Name.clip(), "One");
  rt::GET(TITEM_DECL, two);
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(TIT.Id, 2u);
  TIT.Id = 3;
  rt::GET(TIT_Key::KeyId);
  EXPECT_EQ(rt::ErrorCode(), rt::kRecordNotFound);
  EXPECT_EQ(rt::Error(), "Record Not Found");
  rt::GET(TITEM_DECL, 12345);
  EXPECT_EQ(rt::ErrorCode(), 35);
  // RESET makes NEXT read the record at the position in the key's order.
  rt::RESET(TIT_Key::KeyName, two);
  // "Two" sorts after "One", so a walk starting at that position has one record left.
  EXPECT_EQ(readAll(), (std::vector<unsigned>{2}));
  rt::RESET(TITEM_DECL, two);
  EXPECT_EQ(readAll(), (std::vector<unsigned>{2}));
  rt::SET(TITEM_DECL);
  EXPECT_EQ(readAll(), (std::vector<unsigned>{1, 2}));
}

TEST_F(StoreTest, OptionalKeyLeavesBlankRecordsOut) {
  ASSERT_EQ(addItem(1, "a"), 0);
  // The buffer still holds the first record's values; the second differs in its Id and in having a
  // Day, which is what brings it into KeyDay.
  TIT.Id = 2;
  TIT.Day = 80066;
  rt::ADD(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(rt::RECORDS(TITEM_DECL), 2);
  EXPECT_EQ(rt::RECORDS(TIT_Key::KeyDay), 1);
  rt::SET(TIT_Key::KeyDay);
  EXPECT_EQ(readAll(), (std::vector<unsigned>{2}));
}

TEST_F(StoreTest, FieldsRoundTripWithTheirTypes) {
  rt::CLEAR(TITEM_DECL);
  // This Id is above 2147483647, so it would not survive being passed through a signed 32-bit
  // integer.
  TIT.Id = 4000000000u;
  TIT.Name = "Ünïcode  and blanks";
  TIT.Amount = -2147483647;
  TIT.Price = *rt::Decimal::parse("-1234567.89");
  TIT.Rate = 0.1;
  TIT.Totals = {-1, 0, 7};
  rt::ADD(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  // A copy is kept because CLEAR and NEXT overwrite the buffer. The REAL is compared exactly: 0.1
  // has no exact binary form, so the stored double must come back unchanged.
  auto saved = TIT;
  rt::CLEAR(TITEM_DECL);
  rt::SET(TITEM_DECL);
  rt::NEXT(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  EXPECT_EQ(TIT.Id, saved.Id);
  EXPECT_EQ(TIT.Name.str(), saved.Name.str());
  EXPECT_EQ(TIT.Amount, saved.Amount);
  EXPECT_EQ(TIT.Price.toString(), "-1234567.89");
  EXPECT_EQ(TIT.Rate, 0.1);
  EXPECT_EQ(TIT.Totals, saved.Totals);
}

// A text field holds as many characters as it is wide, letters of two and three bytes as well: set
// through a field reference, stored, and read back into the record and into a cut-down value.
TEST_F(StoreTest, TextFieldsHoldTheirWidthInCharacters) {
  // One letter takes two bytes and the other three. In the first case 21 characters are cut to 20,
  // which are 21 bytes; in the second 20 characters in 24 bytes stay and the "x" goes.
  const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC";
  const struct {
    std::string assigned, kept;
  } cases[] = {
      {std::string(19, 'A') + e + e, std::string(19, 'A') + e},
      {std::string(18, 'A') + euro + euro + "x", std::string(18, 'A') + euro + euro},
      {std::string(20, 'A') + e, std::string(20, 'A')},
  };
  unsigned id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assigned);
    rt::CLEAR(TITEM_DECL);
    TIT.Id = ++id;
    rt::FieldRef name = rt::fieldOf(TIT, "Name");
    ASSERT_TRUE(name.valid());
    name.setText(c.assigned);
    EXPECT_EQ(std::string(TIT.Name.clipped()), c.kept);
    EXPECT_EQ(rt::len(name.text()), 20);
    rt::ADD(TITEM_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    rt::CLEAR(TITEM_DECL);
    TIT.Id = id;
    rt::GET(TIT_Key::KeyId);
    ASSERT_EQ(rt::ErrorCode(), 0);
    EXPECT_EQ(std::string(TIT.Name.clipped()), c.kept);
    // The reference taken before the CLEAR still points into the buffer, so it shows the text that
    // GET has just read.
    EXPECT_EQ(rt::clip(name.text()), c.kept);
  }
}

// A text column read as it is stored, whatever wrote it: a number as its text, an empty text as blanks,
// a text longer than the field cut where a character ends.
TEST_F(StoreTest, TextColumnsReadWhatAnyWriterStored) {
  rt::CLEAR(TITEM_DECL);
  TIT.Id = 7;
  rt::ADD(TITEM_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0);
  struct Case {
    std::string sql;
    std::string expected;
  };
  // Used for a text of 21 characters: 19 two-byte letters, "x" and one more letter. The cut falls
  // after the "x", at 20 characters and 39 bytes.
  const auto repeated = [](std::string_view s, int n) {
    std::string out;
    while (n-- > 0) out += s;
    return out;
  };
  const Case cases[] = {
      {"UPDATE \"TITEM\" SET \"Name\" = 12.5 WHERE \"Id\" = 7", "12.5"},
      {"UPDATE \"TITEM\" SET \"Name\" = 42 WHERE \"Id\" = 7", "42"},
      {"UPDATE \"TITEM\" SET \"Name\" = '' WHERE \"Id\" = 7", ""},
      {"UPDATE \"TITEM\" SET \"Name\" = 'a' || char(0) || 'b' WHERE \"Id\" = 7", std::string("a\0b", 3)},
      {"UPDATE \"TITEM\" SET \"Name\" = '" + repeated("\xC3\xA9", 19) + "x\xC3\xA9' WHERE \"Id\" = 7", repeated("\xC3\xA9", 19) + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    // The update goes straight to SQLite, past the runtime's own conversion, which is how a number
    // or an overlong text gets into the column.
    ASSERT_EQ(sqlite3_exec(rt::threadConnection(), c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    rt::CLEAR(TITEM_DECL);
    TIT.Id = 7;
    rt::GET(TIT_Key::KeyId);
    ASSERT_EQ(rt::ErrorCode(), 0);
    EXPECT_EQ(std::string(TIT.Name.clipped()), c.expected);
  }
}

TEST_F(StoreTest, StatementsNeedAnOpenFile) {
  rt::CLOSE(TITEM_DECL);
  // SET reads no record, yet it reports the closed file already, as ADD does below.
  rt::SET(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kFileNotOpen);
  rt::ADD(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 37);
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), 0);
  // Opening twice is reported as an error and not passed over; the OPEN before it also shows that
  // success resets the error code to 0.
  rt::OPEN(TITEM_DECL);
  EXPECT_EQ(rt::ErrorCode(), rt::kFileAlreadyOpen);
}

}  // namespace
}  // namespace storetest
