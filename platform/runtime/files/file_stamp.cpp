// File dates and times as day numbers and runtime times.
#include "platform/runtime/files/file_stamp.h"

#include <sys/stat.h>

#include "platform/runtime/core/date.h"
#include "platform/runtime/files/file_names.h"

namespace rt {

namespace {

bool modified(std::string_view name, std::time_t& when) {
  struct stat st {};
  // On false, when is left unset, so callers read it only after true. A link is followed: the time
  // is its target's.
  if (name.empty() || ::stat(resolveFileName(name).c_str(), &st) != 0) return false;
  when = st.st_mtime;
  return true;
}

}  // namespace

Date dayNumberOf(std::time_t moment) {
  std::tm tm {};
  if (!localtime_r(&moment, &tm)) return 0;
  // tm_mon counts from 0 and tm_year from 1900: for 5 March 2024 they hold 2 and 124, and date
  // receives 3, 5 and 2024.
  return date(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900L);
}

Time timeOfDayOf(std::time_t moment) {
  std::tm tm {};
  if (!localtime_r(&moment, &tm)) return 0;
  return timeOf(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

Date fileDate(std::string_view name) {
  std::time_t when;
  return modified(name, when) ? dayNumberOf(when) : 0;
}

Time fileTime(std::string_view name) {
  std::time_t when;
  return modified(name, when) ? timeOfDayOf(when) : 0;
}

}  // namespace rt
