// The cosmetic objects' few operations that keep something.
#include "platform/classlib/window/cosmetic.h"

#include "platform/runtime/window/window.h"

namespace abc {

void WindowResizeClass::Init(int appStrategy, bool, bool) {
  appStrategy_ = appStrategy;
  // A second Init starts with no control strategies, so SetStrategy calls must come after it.
  strategies_.clear();
}

void WindowResizeClass::SetStrategy(std::string_view control, int position, int size) {
  // Entries are appended unchecked: naming a control twice keeps both.
  strategies_.push_back(Strategy{std::string(control), position, size});
}

void FontClass::Init(rt::Window& window, std::string_view procedure) {
  // Only the window's address is kept, until Kill clears it.
  window_ = &window;
  procedure_ = std::string(procedure);
}

void HelpClass::Init(rt::Window& window, std::string_view topic) {
  topic_ = std::string(topic);
  window.helpTopic = topic_;
}

}  // namespace abc
