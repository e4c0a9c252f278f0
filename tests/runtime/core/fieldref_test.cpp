// Typed value references: text and number of every field type, and assignment between them.
#include <gtest/gtest.h>

#include "platform/runtime/core/record.h"

namespace rt {
namespace {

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

TEST(FieldRef, SrealCopiesExactlyIntoDecimalAndText) {
  SReal s = 19.99f;
  Dec<9, 4> money;
  Str<10> text;
  ref(money).copyFrom(ref(s));
  ref(text).copyFrom(ref(s));
  EXPECT_EQ(money.toString(), "19.9900");
  EXPECT_EQ(text.clip(), "19.99");
}

}  // namespace
}  // namespace rt
