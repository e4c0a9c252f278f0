// FORMAT and DEFORMAT for every picture kind, with round trips, overflow and malformed pictures.
#include <gtest/gtest.h>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"

namespace rt {
namespace {

// Dereferences the parse result unchecked, so it may be given number texts only.
Decimal Dec(std::string_view s) { return *Decimal::parse(s); }

// The value is kept as text and parsed to a Decimal, so 2.675 or 1.005 is exact and its rounding
// is not blurred by a binary double.
struct FormatCase {
  const char* value;
  const char* picture;
  const char* shown;
};

TEST(PictureNumber, FormatsTheRuntimeWay) {
  // The width in a picture counts every character shown: separators, sign, currency and percent
  // sign. So 1000 fits "@n_4", which has no grouping, but overflows "@n-4", where "1,000" alone
  // takes five. Rounding comes before the fit, the sign and the blank-on-zero test: 99.995 becomes
  // 100.00, which fits six places but not five, and -0.004 at two places shows 0.00 without a
  // minus.
  const FormatCase cases[] = {
      // the runtime's own examples
      {"4550000", "@N9", "4,550,000"},
      {"4550000", "@N_9B", "  4550000"},
      {"4550000", "@N09", "004550000"},
      {"45000", "@N*9", "***45,000"},
      {"4550000", "@N9_", "4 550 000"},
      {"4550000", "@N9.", "4.550.000"},
      {"4550.75", "@N9.2", " 4,550.75"},
      {"4550.75", "@N_9.2B", "  4550.75"},
      {"4550.75", "@N_9'2", "  4550,75"},
      {"4550.75", "@N9.'2", " 4.550,75"},
      {"4550.75", "@N9_`2", " 4 550,75"},
      {"-2347.25", "@N-9.2B", "-2,347.25"},
      {"-2347.25", "@N9.2-", "2,347.25-"},
      {"2347.25", "@N9.2-", "2,347.25 "},
      {"-2347.25", "@N(10.2)", "(2,347.25)"},
      {"2347.25", "@N(10.2)", " 2,347.25 "},
      {"2347.25", "@N$9.2B", "$2,347.25"},
      {"-2347.25", "@N$10.2-", "$2,347.25-"},
      {"-2347.25", "@N$(11.2)", "$(2,347.25)"},
      // pictures of the report writer and the setup windows
      {"1234.5", "@n-14.2", "      1,234.50"},
      {"600", "@n-14.2", "        600.00"},
      {"-1234.5", "@N-14.2", "     -1,234.50"},
      {"-1234.5", "@N$-_14.2B", "$     -1234.50"},
      {"1234.5", "@N$-14.2", "     $1,234.50"},
      {"7.25", "@n9.4~%~", "  7.2500%"},
      {"5", "@n8.3~%~", "  5.000%"},
      {"7.25", "@n-7.3~%~", " 7.250%"},
      {"12.5", "@N$-_14.2~%~", "$       12.50%"},
      {"0", "@n6.2~%~b", "      "},
      {"1234567.891", "@n-21.2", "         1,234,567.89"},
      {"0", "@n-21.2", "                 0.00"},
      {"0", "@n-21.2b", "                     "},
      {"0.004", "@n-21.2b", "                     "},
      {"-0.004", "@n-10.2", "      0.00"},
      {"0.5", "@n-10.2", "      0.50"},
      {"42", "@n_10", "        42"},
      {"12345", "@n_5", "12345"},
      {"7", "@N-3", "  7"},
      {"-7", "@N-3", " -7"},
      {"2.675", "@n-10.2", "      2.68"},
      {"1.005", "@n-10.2", "      1.01"},
      {"-1.005", "@n-10.2", "     -1.01"},
      {"99.995", "@n6.2", "100.00"},
      {"1234.5678", "@n-16.4", "      1,234.5678"},
      {"-5", "@n5", "   -5"},  // no sign mark: a negative still shows its minus
      {"-42", "@N-05", "-0042"},
      {"12.34", "@N$*9.2", "$***12.34"},
      {"1234.5", "@N_12v2", "      123450"},
      {"1000", "@n_4", "1000"},
      {"1000", "@n-4", "####"},
      // too wide: the overflow mark over the whole width
      {"12345", "@N-3", "###"},
      {"-100", "@N-3", "###"},
      {"99.995", "@n5.2", "#####"},
      {"1234567890.12", "@N-14.2", "##############"},
  };
  // Halves round away from zero on either side: 1.005 shows 1.01 and -1.005 shows -1.01.
  for (const auto& c : cases) EXPECT_EQ(format(Dec(c.value), c.picture), c.shown) << c.value << " " << c.picture;
}

// The number read back need not equal the one formatted, because a picture may round. 0.75 under
// "@N09" shows 000000001 and reads back as 1, so the test formats that result again and compares
// the two texts.
TEST(PictureNumber, DeformatReadsWhatFormatWrote) {
  const char* pictures[] = {"@n-14.2", "@N9.2-", "@N$(11.2)", "@N$-_14.2B", "@n9.4~%~", "@N9.'2",
                            "@N_9'2",  "@N09",   "@N*9",      "@N9_",       "@N_12v2",  "@n-21.2",
                            // currency texts of digits and '.', which the number itself holds too
                            "@n99.4~6~", "@N-14.2~1.5~", "@N~2.~-14.2", "@N~7~09.2~7~"};
  const char* values[] = {"1234.5", "-2347.25", "0.75", "-0.5", "4550"};
  for (const char* p : pictures)
    for (const char* v : values) {
      std::string shown = format(Dec(v), p);
      // An overflow mark has no number in it, so tryDeformat would give none and the assertion
      // below would end the test.
      if (shown.find('#') != std::string::npos) continue;  // too wide: nothing to read back
      auto back = tryDeformat(shown, p);
      // ASSERT rather than EXPECT, since the next line dereferences the result.
      ASSERT_TRUE(back.has_value()) << p << " '" << shown << "'";
      EXPECT_EQ(format(Dec(*back), p), shown) << p << " " << v;
    }
  // The result is number text with its decimal places kept, so 1,234.50 gives "1234.50" and not
  // "1234.5". Parentheses and a trailing minus both become a leading minus.
  EXPECT_EQ(deformat("$1,234.50", "@N$10.2"), "1234.50");
  EXPECT_EQ(deformat("(2,347.25)", "@N(10.2)"), "-2347.25");
  EXPECT_EQ(deformat("2,347.25-", "@N9.2-"), "-2347.25");
  EXPECT_EQ(deformat("  7.250%", "@n-7.3~%~"), "7.250");
  // The picture decides what the marks mean: here the point groups thousands and the comma starts
  // the decimals.
  EXPECT_EQ(deformat("4.550,75", "@N9.'2"), "4550.75");
}

TEST(PictureNumber, DeformatOfWhatIsNotANumberIsZero) {
  const char* texts[] = {"", "   ", "abc", "12abc", "1.2.3", "--", "$", "#########"};
  for (const char* t : texts) {
    EXPECT_EQ(deformat(t, "@n-14.2"), "0") << "'" << t << "'";
    // deformat answers "0" both for a real zero and for text that is no number; tryDeformat tells
    // them apart by giving no value.
    EXPECT_FALSE(tryDeformat(t, "@n-14.2").has_value()) << "'" << t << "'";
  }
  // With an empty picture the text is still read as a number, with currency, grouping, parentheses
  // or a trailing minus accepted, but digits behind a word are not picked out.
  EXPECT_EQ(deformat(" $1,234.50 ", ""), "1234.50");
  EXPECT_EQ(deformat("(12)", ""), "-12");
  EXPECT_EQ(deformat("12-", ""), "-12");
  EXPECT_EQ(deformat("Job 12", ""), "0");
}

// Two-digit years are read in a window of a hundred years around today, so the date tests pin the
// clock. With 2026 as the year the window runs from 1946 to 2045.
class PictureDate : public ::testing::Test {
 protected:
  void SetUp() override { setTestClock(date(6, 1, 2026), 1); }
  // Runs after each test, also one ended early by an ASSERT, so the fixed clock does not reach
  // later tests.
  void TearDown() override { clearTestClock(); }
};

TEST_F(PictureDate, EveryDateFormat) {
  // January 5 has a one-digit month and day, which brings out the padding: "@D1" puts a blank
  // before the month, "@D01" a zero, while the day after it is zero-filled in both.
  const Date oct = date(10, 31, 1959), jan = date(1, 5, 2001), pi = date(3, 15, 2020);
  struct Case {
    Date value;
    const char* picture;
    const char* shown;
  } cases[] = {
      {oct, "@D1", "10/31/59"},          {jan, "@D1", " 1/05/01"},         {jan, "@D01", "01/05/01"},
      {oct, "@D2", "10/31/1959"},        {pi, "@d2", " 3/15/2020"},        {oct, "@D3", "OCT 31,1959"},
      {jan, "@D3", "JAN  5,2001"},       {oct, "@D4", "October 31, 1959"}, {jan, "@D4", "January 5, 2001"},
      {oct, "@D5", "31/10/59"},          {jan, "@D5", " 5/01/01"},         {oct, "@D6", "31/10/1959"},
      {oct, "@D7", "31 OCT 59"},         {oct, "@D8", "31 OCT 1959"},      {oct, "@D9", "59/10/31"},
      {oct, "@D10", "1959/10/31"},       {jan, "@D10", "2001/01/05"},      {oct, "@D11", "591031"},
      {oct, "@D12", "19591031"},         {oct, "@D13", "10/59"},           {oct, "@D14", "10/1959"},
      {oct, "@D15", "59/10"},            {oct, "@D16", "1959/10"},         {jan, "@D17", "1/5/2001"},
      {pi, "@D18", "Sunday, March 15, 2020"},
      {oct, "@D1.", "10.31.59"},         {oct, "@D2-", "10-31-1959"},      {oct, "@D5_", "31 10 59"},
      {oct, "@D6`", "31,10,1959"},       {oct, "@D7-", "31-OCT-59"},       {oct, "@d1b", "10/31/59"},
      {0, "@d1b", ""},                   {0, "@D2B", ""},                  {-5, "@D1", "########"},
      {kLastDate + 1, "@D10", "##########"},
  };
  // Day 0 is blank under the b suffix. A day below zero or past kLastDate fills the picture's
  // width with the overflow mark, eight characters for "@D1" and ten for "@D10".
  for (const auto& c : cases) EXPECT_EQ(format(c.value, c.picture), c.shown) << c.value << " " << c.picture;
}

TEST_F(PictureDate, DeformatGivesTheDayNumber) {
  // every format reads back what it writes
  const Date samples[] = {date(10, 31, 1959), date(1, 5, 2001), date(3, 15, 2020), date(2, 29, 2024)};
  for (int n = 1; n <= 18; ++n) {
    std::string picture = "@D" + std::to_string(n);
    // Formats 13 to 16 show month and year only, so they read back as the first of the month:
    // 10/31/1959 under "@D13" is "10/59" and returns October 1, 1959.
    bool hasDay = n < 13 || n > 16;
    for (Date d : samples) {
      std::string shown = format(d, picture);
      Date expected = hasDay ? d : date(month(d), 1, year(d));
      // These formats write two digits of the year, so a sample before 1946 comes back a century
      // later: 1945 is written 45 and read as 2045. The 1946 belongs to the clock set in SetUp and
      // has to move with it.
      if ((n == 1 || n == 5 || n == 7 || n == 9 || n == 11 || n == 13 || n == 15) && year(d) < 1946)
        expected = date(month(expected), day(expected), year(expected) + 100);  // two-digit years read in the window
      EXPECT_EQ(deformat(shown, picture), std::to_string(expected)) << picture << " '" << shown << "'";
    }
  }
  // Reading is looser than writing: a four-digit year is taken under a two-digit format,
  // separators may be left out, and a month name may be short and in lower case.
  EXPECT_EQ(deformat("3/15/2020", "@d1"), "80066");
  EXPECT_EQ(deformat("03152020", "@d2"), "80066");
  EXPECT_EQ(deformat("mar 15, 2020", "@d4"), "80066");
  struct Bad {
    const char* text;
    const char* picture;
  } bad[] = {{"", "@d1"},          {"   ", "@d2b"},  {"13/01/20", "@d1"}, {"02/30/2021", "@d2"},
             {"2/29/2023", "@d2"}, {"abc", "@d2"},  {"1/2", "@d2"},      {"1/2/3/4", "@d2"},
             {"Foo 5, 2020", "@d4"}, {"12345", "@d12"}};
  // The calendar is checked too: February 29 is refused in 2023, which is no leap year. A refusal
  // gives "0".
  for (const auto& b : bad) EXPECT_EQ(deformat(b.text, b.picture), "0") << b.text << " " << b.picture;
}

TEST(PictureTime, EveryTimeFormat) {
  // A Time counts hundredths of a second and starts at 1 for midnight, which leaves 0 free to mean
  // no time.
  const Time afternoon = timeOf(17, 30, 5), morning = timeOf(5, 3, 0), midnight = timeOf(0, 0, 0);
  struct Case {
    Time value;
    const char* picture;
    const char* shown;
  } cases[] = {
      {afternoon, "@T1", "17:30"},      {morning, "@T1", " 5:03"},        {morning, "@T01", "05:03"},
      {afternoon, "@T2", "1730"},       {morning, "@T2", "0503"},         {afternoon, "@T3", " 5:30PM"},
      {midnight, "@T3", "12:00AM"},     {timeOf(12, 0, 0), "@t3", "12:00PM"},
      {afternoon, "@T4", "17:30:05"},   {afternoon, "@T5", "173005"},     {afternoon, "@T6", " 5:30:05PM"},
      {afternoon, "@T7", "5:30 PM"},    {afternoon, "@T8", "5:30:05 PM"}, {afternoon, "@T1.", "17.30"},
      {afternoon, "@T4-", "17-30-05"},  {0, "@T1B", ""},                  {0, "@T1", " 0:00"},
      {timeOf(23, 59, 59, 99), "@T4", "23:59:59"},
  };
  // Hundredths are cut, not rounded: 23:59:59.99 shows 23:59:59 and does not roll over to
  // midnight.
  for (const auto& c : cases) EXPECT_EQ(format(c.value, c.picture), c.shown) << c.value << " " << c.picture;

  for (int n = 1; n <= 8; ++n) {
    std::string picture = "@T" + std::to_string(n);
    bool seconds = n == 4 || n == 5 || n == 6 || n == 8;
    for (Time t : {afternoon, morning, midnight, timeOf(12, 15, 0)}) {
      // Without seconds the time drops to the start of its minute, 6000 hundredths long. The 1 is
      // taken off first because midnight is 1: 17:30:05 is 6300501, its remainder is 500, and
      // 6300001 is left, which is 17:30:00.
      Time expected = seconds ? t : t - (t - 1) % 6000;
      EXPECT_EQ(deformat(format(t, picture), picture), std::to_string(expected)) << picture;
    }
  }
  EXPECT_EQ(deformat("25:00", "@t1"), "0");
  // An hour above 12 contradicts the PM mark, so the text is refused rather than read as 13:00.
  EXPECT_EQ(deformat("13:00PM", "@t3"), "0");
  EXPECT_EQ(deformat("", "@t3"), "0");
  EXPECT_EQ(deformat("noon", "@t3"), "0");
}

TEST(PicturePattern, DigitsAndLiterals) {
  // Digits fill the pattern from the right. A # shows a zero where the number has run out, a <
  // shows a blank, and literals stay either way, so 1234 under "<<<-####" is "   -1234". The sign
  // is dropped: -12 shows 0012.
  const FormatCase cases[] = {
      {"123456789", "@P###-##-####P", "123-45-6789"},
      {"5551234", "@P<<<-####P", "555-1234"},
      {"1234", "@P<<<-####P", "   -1234"},
      {"6195551234", "@P(###) ###-####P", "(619) 555-1234"},
      {"0", "@P<<#P", "  0"},
      {"0", "@P###PB", "   "},
      {"12345", "@P###P", "###"},
      {"-12", "@P####p", "0012"},
  };
  for (const auto& c : cases) EXPECT_EQ(format(Dec(c.value), c.picture), c.shown) << c.value << " " << c.picture;
  EXPECT_EQ(deformat("123-45-6789", "@P###-##-####P"), "123456789");
  EXPECT_EQ(deformat("", "@P###-##-####P"), "0");
}

TEST(PictureScientific, MantissaAndExponent) {
  // Rounding the mantissa can carry into the exponent: 9.99 at one place becomes 10.0 and is shown
  // as 1.0e+001. The exponent has a sign and three digits, so 123456 at two places needs nine
  // characters and overflows a width of five.
  const FormatCase cases[] = {
      {"1967865", "@E12.2", "   1.97e+006"}, {"0.00125", "@E10.1", "  1.3e-003"}, {"-5", "@E9.0", "  -5e+000"},
      {"0", "@E9.1", " 0.0e+000"},            {"0", "@E9.1B", "         "},          {"9.99", "@E9.1", " 1.0e+001"},
      {"123456", "@E5.2", "#####"},
  };
  for (const auto& c : cases) EXPECT_EQ(format(Dec(c.value), c.picture), c.shown) << c.value << " " << c.picture;
  // A number whose power of ten has more digits than a number holds: shown, or the picture's overflow, never
  // an error.
  EXPECT_EQ(formatText("09500000000000000000000015115615", "@E2"), "##");
  EXPECT_EQ(formatText("09500000000000000000000015115615", "@E12.2"), "   9.50e+030");
  // Thirty-one nines round up to the next power of ten, the carry at the far end of the digits a
  // number holds.
  EXPECT_EQ(formatText("-9999999999999999999999999999999", "@E12.1"), "   -1.0e+031");
  EXPECT_EQ(formatText("0.000000000000000000000000000015", "@E12.1"), "    1.5e-029");
  // Only the digits shown come back: 1967865 was written as 1.97e+006 and reads as 1970000.
  EXPECT_EQ(deformat("1.97e+006", "@E12.2"), "1970000");
  EXPECT_EQ(deformat("1.5e-003", "@E12.2"), "0.0015");
}

TEST(PictureString, CutsAndPads) {
  EXPECT_EQ(formatText("abc", "@s5"), "abc  ");
  EXPECT_EQ(formatText("abcdefgh", "@S5"), "abcde");
  EXPECT_EQ(formatText("  ab", "@s3"), "  a");
  // The width counts characters, not bytes: each ½ takes two bytes in UTF-8, so a cut by bytes
  // would leave one instead of two.
  EXPECT_EQ(formatText("½½½½", "@s2"), "½½");
  EXPECT_EQ(format(Dec("12.50"), "@s6"), "12.50 ");
  // A string picture cuts a number like any text, without an overflow mark, so 42 in one character
  // is 4.
  EXPECT_EQ(format(42, "@s1"), "4");
  EXPECT_EQ(deformat("  Job 12 ", "@s10"), "  Job 12 ");
}

// shownValue is DEFORMAT of FORMAT's text without the text: the same value, and none where that text reads
// as none (too wide, blank, a day outside the calendar or the century window's year).
std::optional<Decimal> readBack(const Decimal& value, std::string_view picture) {
  // The padding is trimmed before reading, and a text that cannot be read stays an empty optional
  // instead of turning into 0.
  const std::optional<std::string> back = tryDeformat(trim(format(value, picture)), picture);
  return back ? Decimal::parse(*back) : std::nullopt;
}

TEST_F(PictureDate, ShownValueIsWhatTheTextReadsBackAs) {
  const char* numberPictures[] = {"@n-14.2", "@N9.2-", "@N$(11.2)", "@N$-_14.2B", "@n9.4~%~", "@N9.'2", "@N_9'2",
                                  "@N09",    "@N*9",   "@N9_",      "@N_12v2",    "@n-21.2", "@n99.4~6~", "@N-14.2~1.5~",
                                  "@N~2.~-14.2", "@N~7~09.2~7~", "@n6.2", "@n-6", "@n5.2b", "@N(7.1)", "@n-7.3~%~"};
  const char* numbers[] = {"0", "0.004", "-0.004", "0.005", "1234.5", "-2347.25", "0.75", "-0.5", "4550", "999.995",
                           "-999.995", "99999.99", "1234567.891", "-1234567.89", "123456789012.34"};
  for (const char* p : numberPictures)
    for (const char* v : numbers) EXPECT_EQ(shownValue(Dec(v), p), readBack(Dec(v), p)) << p << " " << v;
  // Many of these days lie outside the window for two-digit years or at its edge: 12/31/1945 under
  // "@D1" is "12/31/45" and reads back as 2045, so shownValue must give that later day and not the
  // one passed in.
  const Date days[] = {date(10, 31, 1959), date(1, 5, 2001), date(3, 15, 2020), date(2, 29, 2024), date(2, 29, 1904),
                       date(2, 29, 2000), date(7, 4, 1850), date(12, 31, 1945), date(1, 1, 2045), date(6, 30, 2150),
                       0, -5, 1, kLastDate, kLastDate + 1};
  for (int n = 1; n <= 18; ++n)
    for (const std::string suffix : {"", "b", "-", "_", "`", "."})
      for (const std::string fill : {"", "0"}) {
        // The fill goes between the letter and the number, giving "@D01" or "@D010", and the
        // suffix comes last.
        const std::string picture = "@D" + fill + std::to_string(n) + suffix;
        for (Date d : days) EXPECT_EQ(shownValue(Decimal(d), picture), readBack(Decimal(d), picture)) << picture << " " << d;
      }
  // shownValue gives a value for number and date pictures only; a string, time or malformed
  // picture gets none.
  EXPECT_EQ(shownValue(Dec("12"), "@s10"), std::nullopt);
  EXPECT_EQ(shownValue(Dec("12"), "@t1"), std::nullopt);
  EXPECT_EQ(shownValue(Dec("12"), "@n"), std::nullopt);  // malformed
}

TEST(Picture, TextValuesAndRealValues) {
  EXPECT_EQ(formatText("1234.5", "@n-14.2"), "      1,234.50");
  // Text that is no number formats as zero under a number picture.
  EXPECT_EQ(formatText("not a number", "@n-6.2"), "  0.00");
  EXPECT_EQ(formatText("80066", "@d2"), " 3/15/2020");
  EXPECT_EQ(formatReal(0.1 + 0.2, "@n-6.2"), "  0.30");
  // The double nearest 2.675 lies slightly below it, so rounding its exact binary value would show
  // 2.67; the decimal digits it stands for are rounded instead.
  EXPECT_EQ(formatReal(2.675, "@n-6.2"), "  2.68");
  EXPECT_EQ(formatReal(1e300, "@n-6.2"), "######");
  EXPECT_EQ(format(80066, "@D10"), "2020/03/15");
}

TEST(Picture, MalformedPicturesGiveBlankNeverACrash) {
  const char* pictures[] = {"",      "@",       "@x5",   "@s",      "@s0",     "@n",        "@n-",    "@D0",
                            "@D19",  "@D",      "@T9",   "@T0",     "@P##",    "@PP",       "@E",     "@N~abc",
                            "@N(9.2", "@N-9.2-", "@N9.2x", "s10",    "@s10x",   "@N9.99999", "@n99999999999",
                            "@N3.3",  "@N-9-",  "@D1BB", "@T1x", "@n15..2"};
  for (const char* p : pictures) {
    EXPECT_FALSE(validPicture(p)) << p;
    EXPECT_EQ(format(Dec("12.5"), p), "") << p;
    EXPECT_EQ(formatText("abc", p), "") << p;
    EXPECT_EQ(format(80066, p), "") << p;
    // The empty picture is the exception: it is not valid and formats as "", yet deformat reads
    // the text as a plain number. A malformed picture with any text in it gives "0".
    EXPECT_EQ(deformat("12", p), p[0] ? "0" : "12") << p;
  }
  // Blanks around a picture are allowed, while other characters left over at its end, as in
  // "@s10x", make it malformed.
  const char* good[] = {"@s10", "@S300", "@n-21.2", "@N$-_14.2~%~", "@n_4b", "@d1b", "@D10", "@t3", "@T01",
                        "@P###-##-####P", "@E12.2", "  @n-14.2   ", "@N-14.2     ", "@n6.2~%~b", "@D1>40"};
  for (const char* p : good) EXPECT_TRUE(validPicture(p)) << p;
  // The kind is the upper-case letter whatever case the picture uses, and 0 for a malformed one.
  EXPECT_EQ(pictureKind("@N-14.2     "), 'N');
  EXPECT_EQ(pictureKind("@d1b"), 'D');
  EXPECT_EQ(pictureKind("@bogus"), 0);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// Pictures and texts put together from the characters pictures are made of: whatever comes, FORMAT and
// DEFORMAT return, and a malformed picture formats as "".
TEST(Picture, ArbitraryPicturesAndTextsNeverCrash) {
  const std::string kinds = "sSnNdDtTpPeEx";
  // The digits are repeated four times to weight the draw towards them, since widths and places
  // are what turn a random tail into a valid picture.
  const std::string alphabet = "0123456789012345678901234567890123456789.-_*$~%()`'vbB<>#:P ,x";
  const std::string textChars = "0123456789 .,-$()%/:aApPmM#~*";
  unsigned state = 12345;
  // The comma operator advances the state first and then returns fifteen of its upper bits, 0 to
  // 32767. The unsigned arithmetic wraps by definition, and the fixed seed gives the same run of
  // numbers each time.
  auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 16) & 0x7FFF; };
  int valid = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string picture = std::string("@") + kinds[next() % kinds.size()];
    for (unsigned n = next() % 8; n > 0; --n) picture += alphabet[next() % alphabet.size()];
    std::string text;
    for (unsigned n = next() % 14; n > 0; --n) text += textChars[next() % textChars.size()];
    // The cast widens the product, which would wrap in 32 bits. Three draws reach about 2 to the
    // 45th, so taking off 2 to the 40th gives both negative and positive values.
    Decimal value = Decimal::fromUnscaled(static_cast<__int128>(next()) * next() * next() - (1LL << 40),
                                          static_cast<int>(next() % 6));
    // All three calls run before the picture is checked, so malformed ones go through the
    // formatting and reading code as well.
    std::string a = format(value, picture), b = formatText(text, picture), c = deformat(text, picture);
    if (validPicture(picture)) {
      ++valid;
      const char kind = pictureKind(picture);
      if (kind == 'N' || kind == 'D') EXPECT_EQ(shownValue(value, picture), readBack(value, picture)) << picture << " " << value.toString();
    } else {
      EXPECT_EQ(a, "") << picture;
      EXPECT_EQ(b, "") << picture;
      EXPECT_EQ(c, "0") << picture;
    }
  }
  // Guards the test itself: if fewer than about a tenth of the 20000 pictures were valid, the loop
  // would pass while exercising little beyond the refusal of bad ones.
  EXPECT_GT(valid, 2000) << "the mix reaches the formatting code";
}

}  // namespace
}  // namespace rt
