// Typed value references: text and number of every field type, and assignment between them.
#include <gtest/gtest.h>

#include "platform/runtime/core/record.h"

namespace rt {
namespace {

// A REAL's binary tail stays out of its text: 0.1 + 0.2 shows 0.3, not 0.30000000000000004, while
// a third held in an SREAL stops at 0.33333334. Very large and very small values are written in
// plain digits, without an exponent.
TEST(FieldRef, RealsShowTheDigitsTheyCarry) {
  struct Case {
    double value;
    bool single;  // held in an SREAL
    const char* text;
  };
  const Case cases[] = {
      {0.1, true, "0.1"},          {-2.675, true, "-2.675"},     {16777216.0, true, "16777216"},
      {1.0 / 3, true, "0.33333334"}, {1e-7, true, "0.0000001"},   {0.1 + 0.2, false, "0.3"},
      {1e20, false, "100000000000000000000"},                     {-1.5e-7, false, "-0.00000015"},
  };
  for (const Case& c : cases) {
    SReal s = static_cast<SReal>(c.value);
    Real r = c.value;
    FieldRef f = c.single ? ref(s) : ref(r);
    EXPECT_EQ(f.text(), c.text) << c.value;
    EXPECT_EQ(f.number(), *Decimal::parse(c.text)) << c.value;
  }
}

// As a float, 19.99 is really about 19.98999977, so the copy has to go by the digits the SREAL
// shows, or the text would receive that tail.
TEST(FieldRef, SrealCopiesExactlyIntoDecimalAndText) {
  SReal s = 19.99f;
  Dec<9, 4> money;
  Str<10> text;
  ref(money).copyFrom(ref(s));
  ref(text).copyFrom(ref(s));
  EXPECT_EQ(money.toString(), "19.9900");
  EXPECT_EQ(text.clip(), "19.99");
}

TEST(RecordLayout, FindsTheFirstFieldOfANameInAnyCase) {
  auto field = [](std::string_view name) { return FieldInfo{name, TypeCode::LONG, 0, 0, 0, 0, 4}; };
  // The position in this list is the index expected below. "Amount" at 4 and "AMOUNT" at 6 differ
  // only in case, so a lookup of either must give 4.
  const RecordLayout layout(64, {field("DQ1"), field("DQ10"), field("DQ2"), field("Description"), field("Amount"),
                                 field("Caf\xC3\xA9"), field("AMOUNT"), field("A"), field("B"), field("dq21"),
                                 field("Memo"), field("MemoText")});
  struct Case {
    const char* name;
    int index;
  };
  // Case folding reaches past ASCII, as É finds é, but the accent still counts. A prefix, an empty
  // name or a trailing blank finds nothing and gives -1.
  for (const Case& c : std::initializer_list<Case>{
           {"DQ1", 0}, {"dq10", 1}, {"Dq2", 2}, {"DESCRIPTION", 3}, {"amount", 4}, {"CAF\xC3\x89", 5},
           {"a", 7}, {"B", 8}, {"DQ21", 9}, {"memo", 10}, {"MEMOTEXT", 11},
           {"DQ", -1}, {"DQ3", -1}, {"", -1}, {"Mem", -1}, {"Caf", -1}, {"Cafe", -1}, {"MemoText ", -1}})
    EXPECT_EQ(layout.indexOf(c.name), c.index) << c.name;
}

}  // namespace
}  // namespace rt
