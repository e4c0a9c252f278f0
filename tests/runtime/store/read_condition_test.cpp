// The read condition: a scan that carries comparisons of fields with constants delivers, in the same
// order, exactly the records that a full scan filtered in C++ keeps (by the comparisons the store takes);
// a value the store would not have written comes whatever the comparison; writes in the walk, a lifted
// condition and a new SET behave as without one.
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/core/str.h"
#include "platform/runtime/store/read_condition.h"
#include "platform/runtime/store/scan.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

using rt::Comparison;
using rt::FieldComparison;
using rt::keyOf;

int fieldIndex(const char* name) { return TITEM_DECL.layout.indexOf(name); }

FieldComparison number(const char* field, Comparison op, const char* value) {
  FieldComparison c;
  c.field = fieldIndex(field);
  c.op = op;
  c.number = rt::Decimal::parse(value);
  return c;
}

FieldComparison text(const char* field, Comparison op, std::string value) {
  FieldComparison c;
  c.field = fieldIndex(field);
  c.op = op;
  c.text = std::move(value);
  return c;
}

// The comparison evaluated on the buffer as a read left it: numbers by value, texts as the runtime
// compares them.
bool holds(const FieldComparison& c) {
  const rt::FieldRef f = TITEM_DECL.fieldRef(c.field);
  const int order = c.number ? (f.number() < *c.number ? -1 : f.number() > *c.number ? 1 : 0)
                             : [&] {
                                 const auto o = rt::compareText(f.text(), c.text);
                                 return o < 0 ? -1 : o > 0 ? 1 : 0;
                               }();
  switch (c.op) {
    case Comparison::Equal: return order == 0;
    case Comparison::NotEqual: return order != 0;
    case Comparison::Less: return order < 0;
    case Comparison::LessOrEqual: return order <= 0;
    case Comparison::Greater: return order > 0;
    case Comparison::GreaterOrEqual: return order >= 0;
  }
  return false;
}

class ReadCondition : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    struct Row {
      unsigned id;
      const char* name;
      int amount;
      long long cents;
      int day;
    };
    const Row rows[] = {
        {1, "alpha", 5, 1250, 80100},  {2, "Alpha", -5, -1250, 0},   {3, "", 0, 0, 80101},        {4, "beta", 100, 10000, 80099},
        {5, "O'Neil", -100, 1, 80100}, {6, "a b", 7, -1, 0},         {7, "alpha", 2147483647, 99, 80200},
        {8, "z", -2147483647, 12345678, 1}, {9, "beta", 5, 1250, 80100},
    };
    for (const Row& r : rows) {
      rt::CLEAR(TITEM_DECL);
      TIT.Id = r.id;
      TIT.Name = r.name;
      TIT.Amount = r.amount;
      TIT.Price = rt::Decimal::fromUnscaled(r.cents, 2);
      TIT.Day = r.day;
      TIT.Rate = r.amount / 2.0;
      rt::ADD(TITEM_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0);
    }
    // Values no store write leaves: texts, reals (one beyond every integer) and a blob in number columns, a
    // blob in a text column; each must come to the caller wherever its value as read may pass.
    for (const auto& [id, column, value] : std::vector<std::tuple<unsigned, const char*, const char*>>{
             {10, "Amount", "'abc'"}, {11, "Amount", "-0.5"}, {12, "Price", "'12x'"}, {13, "Name", "x'61'"},
             {14, "Amount", "x'35'"}, {15, "Price", "1e30"}, {16, "Price", "-0.5"}, {17, "Price", "'x'"}}) {
      ASSERT_EQ(addItem(id, "foreign"), 0);
      const std::string sql = "UPDATE TItem SET \"" + std::string(column) + "\"=" + value + " WHERE Id=" + std::to_string(id);
      ASSERT_EQ(sqlite3_exec(rt::threadConnection(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
      foreign_.insert({id, fieldIndex(column)});
    }
  }
  bool foreignValue(unsigned id, int field) const { return foreign_.count({id, field}) != 0; }
  std::set<std::pair<unsigned, int>> foreign_;
};

// Each reading: in file order, in a key's order, and within a key's first value.
struct Reading {
  const char* name;
  std::function<std::unique_ptr<rt::Scan>()> start;
};

const Reading kReadings[] = {
    {"file order", [] { return std::make_unique<rt::Scan>(TITEM_DECL); }},
    {"by name, then amount descending", [] { return std::make_unique<rt::Scan>(keyOf(TITEM_DECL, "KeyName")); }},
    {"by price descending", [] { return std::make_unique<rt::Scan>(keyOf(TITEM_DECL, "KeyPrice")); }},
    {"the names alpha", [] {
       rt::CLEAR(TITEM_DECL);
       TIT.Name = "ALPHA";
       return std::make_unique<rt::Scan>(keyOf(TITEM_DECL, "KeyName"), 1);
     }},
};

TEST_F(ReadCondition, TheRecordsAFilteredFullScanKeepsInItsOrder) {
  struct Case {
    const char* name;
    rt::ReadCondition condition;
    std::vector<bool> taken;  // per comparison: whether the store tests it (the rest the caller does)
  };
  const Case cases[] = {
      {"an integer above a negative", {number("Amount", Comparison::Greater, "-5")}, {true}},
      {"an integer at most zero", {number("Amount", Comparison::LessOrEqual, "0")}, {true}},
      {"an integer not zero, and below a value with places", {number("Amount", Comparison::NotEqual, "0"), number("Amount", Comparison::Less, "5.5")}, {true, true}},
      {"an integer above a negative value with places", {number("Amount", Comparison::GreaterOrEqual, "-5.5")}, {true}},
      {"an integer equal to a value with places: no unit is", {number("Amount", Comparison::Equal, "5.5")}, {false}},
      {"the extremes of a LONG", {number("Amount", Comparison::GreaterOrEqual, "2147483647")}, {true}},
      {"cents above 12.50", {number("Price", Comparison::Greater, "12.5")}, {true}},
      {"cents equal", {number("Price", Comparison::Equal, "-0.01")}, {true}},
      {"cents below a third place", {number("Price", Comparison::Less, "0.005")}, {true}},
      {"cents above a negative third place", {number("Price", Comparison::Greater, "-12.505")}, {true}},
      {"cents not zero", {number("Price", Comparison::NotEqual, "0")}, {true}},
      {"cents above zero", {number("Price", Comparison::Greater, "0")}, {true}},
      {"no cents", {number("Price", Comparison::Equal, "0")}, {true}},
      {"cents from zero on", {number("Price", Comparison::GreaterOrEqual, "0")}, {true}},
      {"cents from a negative on", {number("Price", Comparison::GreaterOrEqual, "-0.01")}, {true}},
      {"a date, and no date", {number("Day", Comparison::Equal, "80100")}, {true}},
      {"no date", {number("Day", Comparison::Equal, "0")}, {true}},
      {"dates from one on", {number("Day", Comparison::GreaterOrEqual, "80100"), number("Day", Comparison::Less, "80200")}, {true, true}},
      {"a text as written", {text("Name", Comparison::Equal, "alpha")}, {true}},
      {"a text with trailing blanks, case heeded", {text("Name", Comparison::Equal, "Alpha   ")}, {true}},
      {"a blank text", {text("Name", Comparison::Equal, "")}, {true}},
      {"not blank", {text("Name", Comparison::NotEqual, " ")}, {true}},
      {"a quote and SQL in a value stay a value", {text("Name", Comparison::Equal, "O'Neil"), text("Name", Comparison::NotEqual, "' OR 1=1 --")}, {true, true}},
      {"an order of texts is the caller's", {text("Name", Comparison::Less, "b")}, {false}},
      {"a REAL is the caller's", {number("Rate", Comparison::Greater, "1")}, {false}},
      {"a text against a number field is the caller's", {text("Amount", Comparison::Equal, "5")}, {false}},
      {"a number beyond 18 digits is the caller's", {number("Price", Comparison::Less, "12345678901234567890")}, {false}},
      {"texts and numbers together", {text("Name", Comparison::NotEqual, "beta"), number("Amount", Comparison::Greater, "0"), number("Price", Comparison::Less, "100")}, {true, true, true}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.taken.size(), c.condition.size()) << c.name;
    for (const Reading& r : kReadings) {
      SCOPED_TRACE(std::string(c.name) + ", " + r.name);
      // Expected: the full scan, kept where each taken comparison holds as read; and besides, some records
      // of foreign values (those SQLite's comparison of the stored value passes), in their place.
      std::vector<unsigned> expected, allowed, got;
      for (auto whole = r.start(); whole->next();) {
        bool keep = true, foreign = false;
        for (std::size_t i = 0; i < c.condition.size(); ++i) {
          keep = keep && (!c.taken[i] || holds(c.condition[i]));
          foreign = foreign || (c.taken[i] && foreignValue(TIT.Id, c.condition[i].field));
        }
        if (keep) expected.push_back(TIT.Id);
        if (keep || foreign) allowed.push_back(TIT.Id);
      }
      auto narrowed = r.start();
      EXPECT_EQ(narrowed->readOnlyWhere(c.condition), std::find(c.taken.begin(), c.taken.end(), false) == c.taken.end());
      while (narrowed->next()) got.push_back(TIT.Id);
      EXPECT_FALSE(narrowed->failed());
      std::vector<unsigned> gotExpected, gotAllowed;
      std::copy_if(got.begin(), got.end(), std::back_inserter(gotExpected),
                   [&](unsigned id) { return std::find(expected.begin(), expected.end(), id) != expected.end(); });
      std::copy_if(allowed.begin(), allowed.end(), std::back_inserter(gotAllowed),
                   [&](unsigned id) { return std::find(got.begin(), got.end(), id) != got.end(); });
      EXPECT_EQ(gotExpected, expected);  // none that passes left out
      EXPECT_EQ(gotAllowed, got);        // none other than a foreign value's, each in its place
    }
  }
}

// A walk that writes the record it read goes on under its condition; lifting the condition reads every
// record after the last one read; a new SET forgets it.
TEST_F(ReadCondition, HoldsAcrossWritesUntilLiftedOrSetAgain) {
  const rt::ReadCondition positive{number("Amount", Comparison::Greater, "0")};
  std::vector<unsigned> written;
  {
    rt::Scan scan(keyOf(TITEM_DECL, "KeyId"));
    scan.readOnlyWhere(positive);
    while (scan.next()) {
      written.push_back(TIT.Id);
      TIT.Name = "written";
      rt::PUT(TITEM_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0);
    }
  }
  EXPECT_EQ(written, (std::vector<unsigned>{1, 4, 6, 7, 9, 10, 11, 14}));  // 10, 11, 14: a text, a real, a blob in the amount
  std::vector<unsigned> lifted;
  {
    rt::Scan scan(keyOf(TITEM_DECL, "KeyId"));
    scan.readOnlyWhere(positive);
    while (scan.next()) {
      lifted.push_back(TIT.Id);
      if (TIT.Id == 4) scan.readOnlyWhere({});
    }
  }
  EXPECT_EQ(lifted, (std::vector<unsigned>{1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
  rt::SET(keyOf(TITEM_DECL, "KeyId"));
  rt::readOnlyWhere(TITEM_DECL, positive);
  rt::NEXT(TITEM_DECL);
  EXPECT_EQ(TIT.Id, 1u);
  rt::SET(keyOf(TITEM_DECL, "KeyId"));
  EXPECT_EQ(readAll(), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
  // Many different conditions: past those the store keeps statements for, each reads every record for
  // the caller to judge and says so; none delivers fewer than pass it, and one the store took delivers
  // no record that fails it (but for a value of another kind).
  const Comparison ops[] = {Comparison::Equal,       Comparison::NotEqual, Comparison::Less,
                            Comparison::LessOrEqual, Comparison::Greater,  Comparison::GreaterOrEqual};
  int taken = 0, left = 0;
  for (const Comparison amountOp : ops) {
    for (const Comparison dayOp : ops) {
      const rt::ReadCondition each{number("Amount", amountOp, "5"), number("Day", dayOp, "80100")};
      rt::Scan scan(keyOf(TITEM_DECL, "KeyId"));
      const bool tookEvery = scan.readOnlyWhere(each);
      (tookEvery ? taken : left) += 1;
      std::set<unsigned> ids;
      while (scan.next()) ids.insert(TIT.Id);
      for (rt::Scan all(keyOf(TITEM_DECL, "KeyId")); all.next();) {
        const bool passes = holds(each[0]) && holds(each[1]);
        const bool foreign = foreignValue(TIT.Id, each[0].field) || foreignValue(TIT.Id, each[1].field);
        if (passes || (tookEvery && !foreign)) {
          EXPECT_EQ(ids.count(TIT.Id), passes ? 1u : 0u) << static_cast<int>(amountOp) << " " << static_cast<int>(dayOp) << " " << TIT.Id;
        }
      }
    }
  }
  EXPECT_GT(taken, 0);
  EXPECT_GT(left, 0);
}

}  // namespace
}  // namespace storetest
