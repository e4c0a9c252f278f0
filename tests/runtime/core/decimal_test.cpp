// Decimal: exact arithmetic, rounding half away from zero, overflow, parsing and conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/decimal_rounding.h"

namespace rt {
namespace {

// Text that does not parse fails the test without stopping it, and a default Decimal is returned
// so that the calling expression can still be evaluated.
Decimal D(std::string_view s) {
  auto d = Decimal::parse(s);
  EXPECT_TRUE(d.has_value()) << s;
  return d ? *d : Decimal();
}

TEST(Decimal, SumsADoubleGetsWrongAreExact) {
  EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
  EXPECT_EQ((D("0.1") + D("0.2")).toString(), "0.3");
  Decimal total;
  // A thousand additions would let a binary fraction's error build up; here the sum is exact and
  // keeps the two decimals of its terms.
  for (int i = 0; i < 1000; ++i) total += D("0.01");
  EXPECT_EQ(total.toString(), "10.00");
  // A sum or difference keeps the larger scale of its operands, even when the result is zero.
  EXPECT_EQ((D("1.10") - D("1.1")).toString(), "0.00");
  EXPECT_EQ((D("100") - D("0.001")).toString(), "99.999");
  EXPECT_EQ((D("-5.5") + D("2.25")).toString(), "-3.25");
}

TEST(Decimal, RoundsHalfAwayFromZero) {
  struct Case {
    const char* value;
    int places;
    const char* expected;
  } cases[] = {
      {"1.005", 2, "1.01"},  {"2.675", 2, "2.68"},    {"-2.675", 2, "-2.68"}, {"2.665", 2, "2.67"},
      {"0.5", 0, "1"},       {"-0.5", 0, "-1"},       {"1.4999", 0, "1"},     {"-0.004", 2, "0.00"},
      {"9.995", 2, "10.00"}, {"12.3", 3, "12.300"},   {"1250", -2, "1300"},   {"-1249.9", -2, "-1200"},
      {"0.000", 1, "0.0"},   {"99.5", 0, "100"},      {"0.045", 1, "0.0"},    {"123.456", 1, "123.5"},
  };
  // Negative places round to the left of the point: 1250 at -2 is a half and goes to 1300.
  // Rounding is done in one step, so 0.045 to one place is 0.0; going through 0.05 would wrongly
  // give 0.1. A negative value that rounds to zero loses its sign.
  for (const auto& c : cases) EXPECT_EQ(D(c.value).rounded(c.places).toString(), c.expected) << c.value;
  EXPECT_EQ(D("2.679").truncated(2).toString(), "2.67");
  // Truncation cuts toward zero, so -2.679 becomes -2 and not -3.
  EXPECT_EQ(D("-2.679").truncated(0).toString(), "-2");
  EXPECT_EQ(D("1.2300").normalized().toString(), "1.23");
  EXPECT_EQ(D("-0.50").normalized().toString(), "-0.5");
}

TEST(Decimal, MultiplicationAndDivision) {
  EXPECT_EQ((D("1.5") * D("2.25")).toString(), "3.375");
  EXPECT_EQ((D("-0.1") * D("0.1")).toString(), "-0.01");
  EXPECT_EQ((D("19.99") * Decimal(3)).toString(), "59.97");
  EXPECT_EQ((Decimal(1) / Decimal(4)).toString(), "0.25");
  EXPECT_EQ((Decimal(10) / Decimal(-4)).toString(), "-2.5");
  // A quotient that does not end stops at 30 decimals. With two whole digits, as in 200 / 3 below,
  // the 31-digit limit leaves only 29, and the last one is rounded up.
  EXPECT_EQ((Decimal(1) / Decimal(3)).toString(), "0." + std::string(30, '3'));
  EXPECT_EQ((Decimal(2) / Decimal(3)).rounded(2).toString(), "0.67");
  EXPECT_EQ((Decimal(200) / Decimal(3)).toString(), "66." + std::string(28, '6') + "7");  // 31 digits
  EXPECT_EQ((D("1234567.89") / D("0.01")).toString(), "123456789");
  // The stored third is slightly short, so the product is a row of nines just under 1 until it is
  // rounded.
  EXPECT_EQ((Decimal(1) / Decimal(3) * Decimal(3)).rounded(2).toString(), "1.00");
  EXPECT_EQ((D("7.5") % Decimal(2)).toString(), "1.5");
  // The remainder takes the sign of the dividend: -7.5 is -3 times 2, less 1.5.
  EXPECT_EQ((D("-7.5") % Decimal(2)).toString(), "-1.5");
  EXPECT_THROW(Decimal(1) / Decimal(0), DecimalDivideByZero);
  // A zero written with decimals is still a zero divisor.
  EXPECT_THROW(Decimal(1) % D("0.00"), DecimalDivideByZero);
}

TEST(Decimal, OverflowIsReportedNeverWrapped) {
  // Thirty-one nines is the largest whole number that fits, so each operation below needs a 32nd
  // digit and must throw.
  Decimal big = D(std::string(31, '9'));
  EXPECT_EQ(big.integerDigits(), 31);
  EXPECT_THROW(big + Decimal(1), DecimalOverflow);
  EXPECT_THROW(big * Decimal(10), DecimalOverflow);
  EXPECT_THROW(big / D("0.1"), DecimalOverflow);
  EXPECT_THROW(-big - Decimal(1), DecimalOverflow);
}

TEST(Decimal, WideResultsKeepThirtyOneSignificantDigits) {
  // Decimals give way to the integer part; only the integer part can overflow.
  Decimal a = D("1234567890123456789012345.5");
  // The 25 whole digits of a leave room for 6 decimals, so this 30th-place digit drops out of the
  // sum without an error.
  Decimal b = D("0.000000000000000000000000000001");
  EXPECT_EQ((a + b).toString(), "1234567890123456789012345.500000");
  // Times ten, the whole part grows from 19 to 20 digits and the decimals shrink from 12 to 11;
  // the dropped digit is a zero, so nothing is lost.
  Decimal c = D("1234567890123456789.123456789012");  // 31 digits
  EXPECT_EQ((c * Decimal(10)).toString(), "12345678901234567891.23456789012");
  EXPECT_EQ((D("0.5") * D("0.5")).toString(), "0.25");
  // beyond 30 decimals the product is rounded half away from zero
  EXPECT_EQ((D("0.000000000000001") * D("0.0000000000000015")).toString(), "0." + std::string(29, '0') + "2");
  EXPECT_EQ((D("12345678901234567890") * D("1000000000.5")).toString(), "12345678907407407340617283945.0");
  // The product fills all 31 digits exactly, the widest result that still does not overflow.
  EXPECT_EQ((D("-99999999999999999999") * D("99999999999")).toString(), "-9999999999899999999900000000001");
}

TEST(Decimal, ParseAcceptsRuntimeNumberText) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr: not a number
  } cases[] = {
      {"12", "12"},        {"-0.125", "-0.125"},  {" 1,234.50 ", "1234.50"}, {"+7", "7"},
      {".5", "0.5"},       {"5.", "5"},            {"-0", "0"},               {"1,234,567", "1234567"},
      {"", nullptr},       {"   ", nullptr},       {"abc", nullptr},          {"1.2.3", nullptr},
      {"12a", nullptr},    {"-", nullptr},         {",123", nullptr},         {"1,,2", nullptr},
      {"1e5", nullptr},    {"- 5", nullptr},       {"1 2", nullptr},          {"0.1234567890123456789012345678901", "0.123456789012345678901234567890"},
      // A comma groups the whole digits in threes after a first group of one to three, nothing else.
      {"1,5", nullptr},    {"12,34", nullptr},     {"1,2,3", nullptr},        {"1,2345", nullptr},
      {"1234,567", nullptr}, {"1.234,5", nullptr}, {"1,234.5", "1234.5"},     {"-12,345,678.25", "-12345678.25"},
      {"0,001", nullptr},  {"00,500", nullptr},    {"0.001", "0.001"},        {"10,001", "10001"},
  };
  // Rejected text comes back as an empty optional, not as zero or an exception. More than 30
  // decimals is not an error: the 31st is rounded away.
  for (const auto& c : cases) {
    auto d = Decimal::parse(c.text);
    if (!c.expected) {
      EXPECT_FALSE(d.has_value()) << c.text;
    } else {
      ASSERT_TRUE(d.has_value()) << c.text;
      EXPECT_EQ(d->toString(), c.expected) << c.text;
    }
  }
  // Too many whole digits also counts as not a number here, where arithmetic would throw
  // DecimalOverflow.
  EXPECT_FALSE(Decimal::parse(std::string(32, '9')).has_value());
}

TEST(Decimal, ConversionsWithDoublesAndIntegers) {
  // The double sum is 0.30000000000000004; fromDouble keeps 15 significant digits, which gives 0.3
  // again.
  EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(), "0.3");
  // The double nearest 2.675 lies slightly below it, so rounding its exact binary value would give
  // 2.67. The 15 digits restore 2.675 first, and the half then rounds away from zero.
  EXPECT_EQ(Decimal::fromDouble(2.675, 2).toString(), "2.68");
  EXPECT_EQ(Decimal::fromDouble(-1.005, 2).toString(), "-1.01");
  EXPECT_EQ(Decimal::fromDouble(1e20, 2).toString(), "100000000000000000000");
  EXPECT_EQ(Decimal::fromDouble(0.0).toString(), "0");
  // NaN becomes zero without an error, whereas a finite value too wide for 31 digits throws.
  EXPECT_EQ(Decimal::fromDouble(std::nan("")).toString(), "0");
  EXPECT_THROW(Decimal::fromDouble(1e40), DecimalOverflow);
  EXPECT_DOUBLE_EQ(D("-12.375").toDouble(), -12.375);
  EXPECT_EQ(D("-12.99").toInt(), -12);
  // INT64_MIN has no positive counterpart in 64 bits, so a conversion that negates in that width
  // would break on it.
  EXPECT_EQ(Decimal(static_cast<long long>(INT64_MIN)).toInt(), INT64_MIN);
  EXPECT_THROW(D("99999999999999999999").toInt(), DecimalOverflow);
  EXPECT_EQ(Decimal::fromUnscaled(-5, 3).toString(), "-0.005");
  // Leading zeros do not count, so a value below one has no integer digits.
  EXPECT_EQ(D("0.07").integerDigits(), 0);
  EXPECT_EQ(abs(D("-3.5")).toString(), "3.5");
}

// toDouble is the double nearest the exact value, as reading its text gives, for short and wide values,
// every scale, and both sides of 2^53 and of 64 bits (where the text is made a second way).
TEST(Decimal, ToDoubleIsTheNearestDoubleAndTextIsExact) {
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 gen(53);
  for (int i = 0; i < 20000; ++i) {
    // At most 30 digits, one below the limit. The leading digits drawn may be zeros, so this is an
    // upper bound on the real width.
    const int digits = 1 + static_cast<int>(gen() % 30);
    __int128 unscaled = 0;
    for (int d = 0; d < digits; ++d) unscaled = unscaled * 10 + static_cast<int>(gen() % 10);
    if (gen() % 2) unscaled = -unscaled;
    const int scale = static_cast<int>(gen() % 31);
    const Decimal value = Decimal::fromUnscaled(unscaled, scale);
    const std::string text = value.toString();
    // strtod on the exact text is the reference, and the comparison is for equality, not within a
    // tolerance.
    ASSERT_EQ(value.toDouble(), std::strtod(text.c_str(), nullptr)) << text;
    ASSERT_EQ(*Decimal::parse(text), value) << text;
    std::string whole = text.substr(text[0] == '-' ? 1 : 0);
    whole = whole.substr(0, whole.find('.'));
    // For a whole part of "0", find_first_not_of returns npos; min turns that into the length, the
    // text becomes empty and the expected count is 0.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    ASSERT_EQ(value.integerDigits(), static_cast<int>(whole.size())) << text;
    // More places keep the value; fewer round half away from zero, as the text says.
    for (int places : {scale + 1, scale + 7, 30}) {
      // With a scale of 30, or above 23 for the second step, the target would pass the 30 decimals
      // allowed.
      if (places > 30) continue;
      try {
        const Decimal more = value.rounded(places);
        ASSERT_EQ(more, value) << text << " to " << places;
        ASSERT_EQ(more.scale(), places);
      } catch (const DecimalOverflow&) {
        // Overflow is accepted only if the padded value could not fit: 30 digits at scale 5 taken
        // to 30 places would need 55.
        ASSERT_GT(digits - scale + places, Decimal::kMaxDigits) << text << " to " << places;
      }
    }
  }
  // 2^53 + 1 lies midway between two doubles, and the tie goes to the even one, 9007199254740992.
  EXPECT_EQ(Decimal::fromUnscaled(9007199254740993, 0).toDouble(), 9007199254740992.0);
  EXPECT_EQ(Decimal::fromUnscaled(-static_cast<__int128>(18446744073709551615ULL), 2).toString(), "-184467440737095516.15");
  // One more than the largest unsigned 64-bit value, so the text has to be made from more than 64
  // bits.
  EXPECT_EQ(Decimal::fromUnscaled(static_cast<__int128>(18446744073709551615ULL) + 1, 0).toString(), "18446744073709551616");
  EXPECT_EQ(Decimal::fromUnscaled(7, 3).toString(), "0.007");
}

// roundedDecimal gives what fromDouble and rounded give, scale and all, also next to the half units
// where the 15 digits of fromDouble decide (1.005, 0.125, 2.675 and their neighbouring doubles).
TEST(Decimal, RoundedDecimalIsFromDoubleThenRounded) {
  std::mt19937_64 gen(42);
  std::vector<double> values = {0.0, -0.0, 0.005, -0.005, 1.005, 2.675, 0.125, -1.005, 1e15 + 0.5, 1e17, 1e18, -1e19,
                                0.0049999999999999, std::nan(""), 1e-300, 999999999999.995, 4503599627370495.5};
  for (int i = 0; i < 200000; ++i) {
    const auto units = static_cast<long long>(gen() % 100000000000LL) - 50000000000LL;
    const double scale = kExactPowersOfTen[gen() % 6];
    // Half units of the last kept place and their next doubles either side, and plain random values.
    double v = (static_cast<double>(units) + 0.5) / scale;
    switch (gen() % 4) {
      // The next double up or down sits just beside the half, yet its 15 digits usually still read
      // as the half, so both ways must decide alike.
      case 0: v = std::nextafter(v, 1e300); break;
      case 1: v = std::nextafter(v, -1e300); break;
      // A random signed 64-bit value over a power of two up to 2^63 spreads the magnitudes from
      // about 9e18 down to below one.
      case 2: v = static_cast<double>(static_cast<std::int64_t>(gen())) / static_cast<double>(1ULL << (gen() % 64)); break;
      default: break;
    }
    values.push_back(v);
  }
  for (double v : values) {
    for (int places : {0, 1, 2, 3, 4}) {
      const Decimal expected = Decimal::fromDouble(v).rounded(places);
      const Decimal fast = roundedDecimal(v, places);
      // Text is compared because equality ignores scale: 1.5 and 1.50 are equal as values, but the
      // two ways must also agree on the decimals kept.
      ASSERT_EQ(fast.toString(), expected.toString()) << v << " to " << places;
    }
  }
}

TEST(Decimal, ComparesByValueAcrossScales) {
  EXPECT_EQ(D("1.50"), D("1.5"));
  EXPECT_LT(D("-2"), D("-1.99"));
  EXPECT_GT(D("0.001"), Decimal(0));
  // Bringing both to one decimal would need 32 digits on the right-hand side, so the comparison
  // must work beyond the width a Decimal can hold.
  EXPECT_LT(D("999999999999999999999999999999.9"), D(std::string(31, '9')));
  EXPECT_EQ(D("0.00"), D("-0"));
}

TEST(Dec, FieldRoundsAndRejectsTooWideValues) {
  // Seven digits in all, two of them decimals, so the largest value is 99999.99; assignment rounds
  // first and checks the width afterwards.
  Dec<7, 2> amount = D("12.345");
  EXPECT_EQ(amount.toString(), "12.35");
  amount = D("-0.005");
  EXPECT_EQ(amount.toString(), "-0.01");
  amount = D("99999.994");
  EXPECT_EQ(amount.toString(), "99999.99");
  // This rounds up to 100000.00, eight digits, and throws, while 99999.994 above rounds down and
  // fits.
  EXPECT_THROW(amount = D("99999.995"), DecimalOverflow);
  EXPECT_EQ(amount.toString(), "99999.99") << "a failed assignment leaves the field unchanged";
  Dec<5, 0> year = 2024;
  EXPECT_EQ(year.toString(), "2024");
}

}  // namespace
}  // namespace rt
