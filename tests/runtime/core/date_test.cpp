// Day numbers, DATE() carrying, leap years, the date parts, AGE and the settable clock.
#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date.h"

namespace rt {
namespace {

// Tests that read TODAY() run against a fixed clock.
class DateTest : public ::testing::Test {
 protected:
  // The two-digit-year and TODAY() checks below depend on this date; the time makes clock() return
  // 3420001.
  void SetUp() override { setTestClock(date(6, 1, 2026), timeOf(9, 30, 0)); }
  // Other threads see the test clock too, so leaving it set would carry the fixed date into
  // whatever test runs next in the process.
  void TearDown() override { clearTestClock(); }
};

TEST_F(DateTest, DayNumbersOfKnownDates) {
  struct Case {
    long m, d, y;
    Date expected;
  } cases[] = {
      {1, 1, 1801, 4},        {3, 15, 2020, 80066},  {12, 31, 9999, kLastDate}, {1, 2, 1801, 5},
      {2, 28, 1900, 36221},   {3, 1, 1900, 36222},   {2, 29, 2000, 72746},      {3, 1, 2000, 72747},
      {12, 31, 1999, 72686},  {1, 1, 2000, 72687},
  };
  // Each row is checked in both directions, from parts to number and from number back to parts.
  // 2/28/1900 and 3/1/1900 are neighbours (36221, 36222) because 1900 has no leap day, while 2000
  // has 72746 for the 29th.
  for (const auto& c : cases) {
    EXPECT_EQ(date(c.m, c.d, c.y), c.expected) << c.m << "/" << c.d << "/" << c.y;
    EXPECT_EQ(year(c.expected), c.y);
    EXPECT_EQ(month(c.expected), c.m);
    EXPECT_EQ(day(c.expected), c.d);
  }
}

TEST_F(DateTest, LeapYearsFollowTheGregorianRule) {
  EXPECT_FALSE(isLeapYear(1900));
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_TRUE(isLeapYear(2024));
  EXPECT_FALSE(isLeapYear(2023));
  EXPECT_EQ(daysInMonth(2, 1900), 28);
  EXPECT_EQ(daysInMonth(2, 2000), 29);
  // 29 February 1900 does not exist: it carries into March
  EXPECT_EQ(date(2, 29, 1900), date(3, 1, 1900));
  EXPECT_EQ(month(date(2, 29, 2000)), 2);
  EXPECT_EQ(date(1, 1, 2001) - date(1, 1, 2000), 366);
  EXPECT_EQ(date(1, 1, 1901) - date(1, 1, 1900), 365);
}

TEST_F(DateTest, MonthsAndDaysCarryTheRuntimeWay) {
  struct Case {
    long m, d, y;
    long em, ed, ey;
  } cases[] = {
      {13, 1, 2020, 1, 1, 2021},  {0, 15, 2020, 12, 15, 2019}, {3, 0, 2020, 2, 29, 2020},
      {1, 32, 2021, 2, 1, 2021},  {1, 0, 2021, 12, 31, 2020},  {25, 1, 2020, 1, 1, 2022},
      {-1, 1, 2020, 11, 1, 2019}, {12, 32, 2020, 1, 1, 2021},  {2, 30, 2021, 3, 2, 2021},
      {3, -1, 2021, 2, 27, 2021}, {1, 366, 2020, 12, 31, 2020},
  };
  // Months carry into years first, then days count on from the first of the resulting month. Day 0
  // is the last day of the month before, so 3/0/2020 is 2/29; 2/30/2021 runs two days past the
  // 28th to 3/2.
  for (const auto& c : cases) {
    Date d = date(c.m, c.d, c.y);
    EXPECT_EQ(year(d), c.ey) << c.m << "/" << c.d << "/" << c.y;
    EXPECT_EQ(month(d), c.em) << c.m << "/" << c.d << "/" << c.y;
    EXPECT_EQ(day(d), c.ed) << c.m << "/" << c.d << "/" << c.y;
  }
}

TEST_F(DateTest, TwoDigitYearsFallInTheWindowAroundToday) {
  // this year is 2026: 80 years back to 19 ahead
  EXPECT_EQ(year(date(1, 1, 20)), 2020);
  // 45 and 46 are the edges of the window: 2045 is 19 years ahead and stays, 2046 would be 20
  // ahead and so becomes 1946.
  EXPECT_EQ(year(date(1, 1, 45)), 2045);
  EXPECT_EQ(year(date(1, 1, 46)), 1946);
  EXPECT_EQ(year(date(1, 1, 99)), 1999);
  EXPECT_EQ(year(date(1, 1, 0)), 2000);
}

// Zero is the value for no date: date() returns it for anything outside 1801 to 9999, and the part
// functions return 0 for numbers outside the valid range.
TEST_F(DateTest, OutsideTheCalendarIsNoDate) {
  EXPECT_EQ(date(12, 31, 1800), 0);
  EXPECT_EQ(date(1, 1, 10000), 0);
  EXPECT_EQ(date(1, 1, -5), 0);
  EXPECT_EQ(year(0), 0);
  EXPECT_EQ(month(-7), 0);
  EXPECT_EQ(day(kLastDate + 1), 0);
  // A huge day count has to give 0, not wrap round to a number that looks like a date.
  EXPECT_EQ(date(1, 2147483647L, 2020), 0);
}

TEST_F(DateTest, DayOfWeekAndAge) {
  // The weekday agrees with the day number modulo 7, Sunday being 0: 80066 divides evenly by 7,
  // and day 4 is a Thursday.
  EXPECT_EQ(dayOfWeek(date(3, 15, 2020)), 0);  // a Sunday
  EXPECT_EQ(dayOfWeek(date(1, 1, 1801)), 4);   // a Thursday
  EXPECT_EQ(dayOfWeek(date(6, 1, 2026)), 1);   // a Monday
  struct Case {
    Date birth, base;
    long years;
  } cases[] = {
      {date(3, 15, 1980), date(3, 14, 2020), 39}, {date(3, 15, 1980), date(3, 15, 2020), 40},
      {date(2, 29, 2000), date(2, 28, 2001), 0},  {date(2, 29, 2000), date(3, 1, 2001), 1},
      {date(5, 5, 2020), date(5, 4, 2020), 0},    {0, date(1, 1, 2020), 0},
  };
  // Only completed years count, so a 29 February birthday is not reached on 2/28/2001 but is on
  // 3/1. A base before the birth, or a birth of 0, gives 0 and not a negative age.
  for (const auto& c : cases) EXPECT_EQ(age(c.birth, c.base), c.years) << c.birth << " " << c.base;
}

TEST_F(DateTest, TodayAndClockReadTheTestClockOnEveryThread) {
  EXPECT_EQ(today(), date(6, 1, 2026));
  // Times are hundredths of a second since midnight plus one, so midnight itself is 1 and differs
  // from 0.
  EXPECT_EQ(clock(), 9 * 360000 + 30 * 6000 + 1);
  Date seen = 0;
  // The join comes before the check, so the other thread's write to seen is complete when it is
  // read.
  std::thread([&] { seen = today(); }).join();
  EXPECT_EQ(seen, date(6, 1, 2026));
  setTestClock(80066, 1);
  EXPECT_EQ(today(), 80066);
  EXPECT_EQ(clock(), 1);
}

// A plain TEST, so the fixture's SetUp does not run and no fixed clock is put in place.
TEST(Clock, SystemClockIsUsedWhenNoTestClockIsSet) {
  clearTestClock();
  Date d = today();
  EXPECT_GT(year(d), 2020);
  Time t = clock();
  EXPECT_GE(t, 1);
  // 24 hours of 360000 hundredths make 8640000, the last hundredth of the day when counting from
  // 1.
  EXPECT_LE(t, 8640000);
}

}  // namespace
}  // namespace rt
