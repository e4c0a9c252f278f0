// The settings object over an INI file.
#include "platform/runtime/ini/ini_settings.h"

#include <charconv>

namespace rt {

namespace {

// Wraps one IniFile as a settings store where an empty file name means that no file is attached:
// fetches then give defaults and updates are refused. Plain values pass through tryFetch and
// update; a window's placement is spread over several keys of one section, written together by
// updateWindow and read one by one by fetchWindow.
bool wholeNumber(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  // Needs the whole text used up: "120px" stops at 'p' and fails, as do an empty text and a number
  // too large for int.
  return ec == std::errc() && p == end;
}

}  // namespace

IniSettings::IniSettings(std::string fileName) : file_(std::move(fileName)) {}

void IniSettings::init(std::string fileName) { file_ = IniFile(std::move(fileName)); }

void IniSettings::kill() { file_ = IniFile(""); }

std::string IniSettings::fetch(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  std::string v = tryFetch(section, key);
  return v.empty() ? std::string(defaultValue) : v;
}

std::string IniSettings::tryFetch(std::string_view section, std::string_view key) const {
  if (file_.fileName().empty()) return {};
  return file_.get(section, key, "");
}

Status IniSettings::update(std::string_view section, std::string_view key, std::string_view value) {
  if (file_.fileName().empty()) return Status::refused("The settings object has no INI file");
  return file_.put(section, key, value);
}

bool IniSettings::fetchWindow(std::string_view procedure, WindowPlacement& placement) const {
  std::string maximize = tryFetch(procedure, "Maximize");
  // Returns before the position keys are read: updateWindow leaves older ones in the file when it
  // stores a maximised window, and the caller's x, y, width and height stay as they are.
  if (maximize == "Yes") {
    placement.maximized = true;
    return true;
  }
  bool any = false;
  const std::pair<const char*, int*> keys[] = {
      {"XPos", &placement.x}, {"YPos", &placement.y}, {"Width", &placement.width}, {"Height", &placement.height}};
  for (auto [key, target] : keys) {
    int v;
    // Parsed into v first, because from_chars would store 120 from "120px" before the leftover
    // text is noticed.
    if (wholeNumber(tryFetch(procedure, key), v)) {
      *target = v;
      any = true;
    }
  }
  if (any || maximize == "No") placement.maximized = false;
  // "No" alone counts as a saved placement, and so does a single valid position key without any
  // Maximize.
  return any || maximize == "No";
}

Status IniSettings::updateWindow(std::string_view procedure, const WindowPlacement& placement) {
  if (placement.maximized) return update(procedure, "Maximize", "Yes");
  // This path calls putAll directly and so does not pass the check in update.
  if (file_.fileName().empty()) return Status::refused("The settings object has no INI file");
  return file_.putAll(procedure, {{"Maximize", "No"},
                                  {"XPos", std::to_string(placement.x)},
                                  {"YPos", std::to_string(placement.y)},
                                  {"Width", std::to_string(placement.width)},
                                  {"Height", std::to_string(placement.height)}});
}

}  // namespace rt
