// The runtime's calendar: day numbers (days since 28 December 1800) and their parts, DATE() with the
// runtime's carrying of months and days, TODAY() and CLOCK() through the process-wide clock (clock.h).
#pragma once
#include "platform/runtime/core/types.h"

namespace rt {

// The supported calendar: 1 January 1801 (day 4) to 31 December 9999.
inline constexpr Date kFirstDate = 4;
inline constexpr Date kLastDate = 2994626;

// DATE(month, day, year). Months outside 1..12 carry into the year (13 is January of the next year, 0 is
// December of the year before); days outside the month carry into the months around it (0 is the last day of
// the month before, 32 of January is 1 February). A year of 0 to 99 is a two-digit year: it takes the century
// that puts it in the window of 80 years before to 19 years after the current year (TODAY()). A date outside
// the supported calendar gives 0.
Date date(long month, long day, long year);

// The parts of a day number; 0 for a day number outside 1 .. kLastDate (0 is "no date").
long year(Date d);
long month(Date d);
long day(Date d);
// 0 = Sunday .. 6 = Saturday; 0 for no date.
long dayOfWeek(Date d);
// Whole years from birth to base (a 29 February birthday is reached on 1 March in common years);
// 0 when either is no date or base is before birth.
long age(Date birth, Date base);

bool isLeapYear(long year);
long daysInMonth(long month, long year);  // 0 for a month outside 1..12

// TODAY(): the clock's current local date. CLOCK(): hundredths of a second since local midnight, plus one.
Date today();
Time clock();

// The time number of a time of day (hours 0..23, ...): hundredths since midnight plus one.
Time timeOf(long hours, long minutes, long seconds, long hundredths = 0);

}  // namespace rt
