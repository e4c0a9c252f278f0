// The one process-wide clock that TODAY() and CLOCK() read: the system's local time, or a fixed date and
// time set by a test.
#pragma once
#include "platform/runtime/core/types.h"

namespace rt {

struct ClockReading {
  Date date;  // day number
  Time time;  // hundredths of a second since midnight plus one
};

// Reads the clock: the test clock when one is set, else the local date and time.
ClockReading readClock();
// From now on, every thread reads this date and time until clearTestClock().
void setTestClock(Date d, Time t);
void clearTestClock();

}  // namespace rt
