// The settings object over rt::IniSettings.
#include "platform/classlib/window/iniclass.h"

#include "platform/runtime/window/window.h"

namespace abc {

// Wraps one rt::IniSettings file behind a live flag that Init sets and Kill clears. Every fetch
// and update tests the flag first, so an object not yet initialised behaves like one that was
// killed.
void INIClass::Init(std::string_view fileName) {
  fileName_ = std::string(fileName);
  settings_.init(fileName_);
  live_ = true;
}

// The file name is kept, so FileName() still returns it afterwards.
void INIClass::Kill() {
  settings_.kill();
  live_ = false;
}

std::string INIClass::Fetch(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  if (!live_) return std::string(defaultValue);
  return settings_.fetch(section, key, defaultValue);
}

std::string INIClass::TryFetch(std::string_view section, std::string_view key) const {
  return live_ ? settings_.tryFetch(section, key) : std::string();
}

bool INIClass::Update(std::string_view section, std::string_view key, std::string_view value) {
  // The result is true only if the file is live and the write reports success.
  return live_ && settings_.update(section, key, value).ok();
}

bool INIClass::Fetch(std::string_view procedure, rt::Window& window) const {
  if (!live_) return false;
  // The placement starts from the window's present position, and `window.pos` is assigned only
  // after a successful fetch, so a failed one leaves the window where it was.
  rt::WindowPlacement p{window.pos.x, window.pos.y, window.pos.width, window.pos.height, false};
  if (!settings_.fetchWindow(procedure, p)) return false;
  window.pos = rt::Rect{p.x, p.y, p.width, p.height};
  return true;
}

bool INIClass::Update(std::string_view procedure, const rt::Window& window) {
  if (!live_) return false;
  rt::WindowPlacement p{window.pos.x, window.pos.y, window.pos.width, window.pos.height, false};
  return settings_.updateWindow(procedure, p).ok();
}

}  // namespace abc
