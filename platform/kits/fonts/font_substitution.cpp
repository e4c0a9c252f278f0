/*
 * Maps a Windows font name to the family used in its place through a fixed table, and remembers
 * each table row the first time it is used. The table is constant and searched without a lock; one
 * mutex guards the shared list, which grows on a match and is handed out as a copy.
 */
#include "platform/kits/fonts/font_substitution.h"

#include <algorithm>
#include <mutex>

#include "platform/runtime/core/str.h"

namespace kits::fonts {
namespace {

struct Twin {
  std::string_view windows, family;
};
constexpr Twin kTwins[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

std::mutex mutex;
std::vector<std::pair<std::string, std::string>> made;

}  // namespace

std::string substituteFont(std::string_view windowsName) {
  for (const auto& t : kTwins) {
    if (!rt::equalNoCase(t.windows, windowsName)) continue;
    std::lock_guard lock(mutex);
    // Compares and stores the table's spelling, not the caller's, so names matching one row leave
    // one entry.
    if (std::none_of(made.begin(), made.end(), [&](const auto& m) { return m.first == t.windows; }))
      made.emplace_back(std::string(t.windows), std::string(t.family));
    return std::string(t.family);
  }
  return windowsName.empty() ? std::string("Liberation Sans") : std::string(windowsName);
}

std::vector<std::pair<std::string, std::string>> fontSubstitutions() {
  std::lock_guard lock(mutex);
  return made;
}

}  // namespace kits::fonts
