// A file's date and time of last change as the runtime's day number and time (GETFILEDATE and
// GETFILETIME), in local time; 0 when the file does not exist. Names resolve as resolveFileName does.
#pragma once
#include <ctime>
#include <string_view>

#include "platform/runtime/core/types.h"

namespace rt {

Date fileDate(std::string_view name);
Time fileTime(std::string_view name);

// The day number and time of a moment, in local time.
Date dayNumberOf(std::time_t moment);
Time timeOfDayOf(std::time_t moment);

}  // namespace rt
