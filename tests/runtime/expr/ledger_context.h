// The expression tests evaluate in a context of their own: a ledger-like record and one variable of every
// bindable type, bound under short names.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/runtime/core/record.h"
#include "platform/runtime/expr/expression.h"

namespace exprtest {

// Each entry gives type, field name, size, decimals and element count: Amount holds 15 digits, 2
// of them decimals, and the 3 on Totals makes it an array of three.
#define EXPRTEST_GLT_FIELDS(X)               \
  X(STRING, AccountNumber, 12, 0, 0)         \
  X(STRING, JournalID, 3, 0, 0)              \
  X(DECIMAL, Amount, 15, 2, 0)               \
  X(DECIMAL, SubsidiaryQuantity, 15, 4, 0)   \
  X(DATE, TransDate, 0, 0, 0)                \
  X(BYTE, FiscalPeriod, 0, 0, 0)             \
  X(LONG, Totals, 0, 0, 3)
RT_RECORD(GlTransRecord, EXPRTEST_GLT_FIELDS);

// Several values lie where a narrower or signed type would go wrong: 200 does not fit a signed
// byte, and 4000000000 is past the signed 32-bit maximum of 2147483647.
struct Vars {
  rt::Short cdSign = -1;
  rt::Byte b = 200;
  rt::UShort us = 65535;
  rt::Long l = -5;
  rt::ULong ul = 4000000000u;
  rt::Date d = 81818;  // 31 December 2024
  // Hundredths of a second since midnight plus one: 4500000 / 100 = 45000 seconds, which is
  // 12:30:00.
  rt::Time t = 4500001;
  rt::Real r = 0.1;
  // The unscaled number is divided by 10 to the given decimals: 123456 with 2 is 1234.56.
  rt::Dec<9, 2> money = rt::Decimal::fromUnscaled(123456, 2);
  rt::Str<10> s = "Hello";
  rt::Str<10> x = "100";
  rt::Str<30> n = "John Smith";
};

class ExprFixture : public ::testing::Test {
 public:
  void SetUp() override {
    glt.AccountNumber = "1000-01";
    glt.JournalID = "AR";
    glt.Amount = rt::Decimal::fromUnscaled(10000, 2);
    // 25000 with 4 decimals is 2.5, while the Amount above, 10000 with 2, is 100.00.
    glt.SubsidiaryQuantity = rt::Decimal::fromUnscaled(25000, 4);
    glt.TransDate = 81818;
    glt.FiscalPeriod = 3;
    ctx.bindRecord("GLT", GlTransRecord::layout(), &glt);
    ctx.bind("CDsign", rt::ref(v.cdSign));
    ctx.bind("B", rt::ref(v.b));
    ctx.bind("US", rt::ref(v.us));
    ctx.bind("L", rt::ref(v.l));
    ctx.bind("UL", rt::ref(v.ul));
    ctx.bind("D", &v.d, 4, 4, 0);
    ctx.bind("T", &v.t, 5, 4, 0);
    ctx.bind("R", rt::ref(v.r));
    ctx.bind("Money", rt::ref(v.money));
    ctx.bind("S", rt::ref(v.s));
    ctx.bind("X", rt::ref(v.x));
    ctx.bind("N", rt::ref(v.n));
  }

  // Builds a new Expression from the text on each call, against the bindings SetUp made.
  rt::ExprResult eval(std::string_view text) { return rt::Expression(text, ctx).evaluate(); }

  rt::ExprContext ctx;
  GlTransRecord glt;
  Vars v;
};

}  // namespace exprtest
