// Day numbers and the runtime's date functions.
#include "platform/runtime/core/date.h"

#include "platform/runtime/core/clock.h"

namespace rt {

namespace {

// Days from 1 March of year 0 in the proleptic Gregorian calendar (the civil-from-days algorithm).
long long daysFromCivil(long long y, long long m, long long d) {
  // January and February count with the year before, so a leap day ends its year and the month
  // formula below needs no leap case.
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  // Days before the month, counted from March: for April (153 * 1 + 2) / 5 = 31.
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

struct Ymd {
  long long y, m, d;
};

// The inverse of daysFromCivil.
Ymd civilFromDays(long long z) {
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  // The corrections keep a leap day in its own year: doe 1460 gives 1459 / 365 = 3, not 4.
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  long long d = doy - (153 * mp + 2) / 5 + 1;
  long long m = mp + (mp < 10 ? 3 : -9);
  return {y + (m <= 2), m, d};
}

const long long kEpoch = daysFromCivil(1800, 12, 28);  // day number 0

bool valid(Date d) { return d >= 1 && d <= kLastDate; }

Ymd partsOf(Date d) { return civilFromDays(kEpoch + d); }

// Rounds down where C++ rounds toward zero: month 0 makes m0 -1, which gives -1 here, hence
// December of the year before.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool isLeapYear(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

long daysInMonth(long m, long y) {
  static constexpr long kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

Date date(long month, long day, long year) {
  long long y = year;
  // With 2024 as the current year low is 1944: 50 gives 1950, while 30 first gives 1930 and moves
  // on to 2030. The clock passes date() a full year, so today() does not come back into this
  // branch.
  if (y >= 0 && y <= 99) {
    // two-digit year: the century that puts it from 80 years back to 19 years ahead of this year
    long long current = rt::year(today());
    if (current == 0) current = 2000;
    long long low = current - 80;
    y = low - ((low % 100) + 100) % 100 + y;
    if (y < low) y += 100;
  }
  // months carry into years, then days into months
  long long m0 = static_cast<long long>(month) - 1;
  y += floorDiv(m0, 12);
  long long m = m0 - floorDiv(m0, 12) * 12 + 1;
  if (y < 1700 || y > 10100) return 0;  // far outside the calendar: nothing to carry
  // Days carry by plain addition to the first of the month, so day 0 is the last day of the month
  // before.
  long long n = daysFromCivil(y, m, 1) - kEpoch + (static_cast<long long>(day) - 1);
  if (n < kFirstDate || n > kLastDate) return 0;
  return static_cast<Date>(n);
}

long year(Date d) { return valid(d) ? static_cast<long>(partsOf(d).y) : 0; }
long month(Date d) { return valid(d) ? static_cast<long>(partsOf(d).m) : 0; }
long day(Date d) { return valid(d) ? static_cast<long>(partsOf(d).d) : 0; }
// Day 0 was a Sunday, so the remainder is the weekday.
long dayOfWeek(Date d) { return valid(d) ? d % 7 : 0; }

long age(Date birth, Date base) {
  if (!valid(birth) || !valid(base) || base < birth) return 0;
  Ymd b = partsOf(birth), n = partsOf(base);
  long long years = n.y - b.y;
  // One less while the birthday in the base year is still ahead.
  if (n.m < b.m || (n.m == b.m && n.d < b.d)) --years;
  return static_cast<long>(years);
}

Date today() { return readClock().date; }
Time clock() { return readClock().time; }

Time timeOf(long hours, long minutes, long seconds, long hundredths) {
  return static_cast<Time>(((hours * 60L + minutes) * 60L + seconds) * 100L + hundredths + 1);
}

}  // namespace rt
