// The suite's pop-up calculator (GCalc): opened over an entry, it hands back a result that replaces the
// entry's value when not blank. There is no screen: each opening is recorded and answers the result a
// test set beforehand (blank by default, which leaves the entry alone).
#pragma once
#include <mutex>
#include <string>
#include <string_view>

#include "platform/kits/common/kit_log.h"
#include "platform/runtime/window/window.h"

namespace kits {

class PopupCalculator {
 public:
  // Opens the calculator on a starting value; returns the user's result (blank = none). Recorded as
  // "Ask" (start value, result).
  std::string Ask(std::string_view startValue);
  // Opens it over a control of `window`: refused for a read-only control (false); a non-blank result is
  // the user's, put into the control as typed (rt::Window::enter: the entry rule takes or refuses it).
  // True when the calculator opened.
  bool OpenOn(rt::Window& window, rt::Control& control);

  // The result the next openings give (tests).
  void SetAnswer(std::string answer);

 private:
  std::mutex mutex_;
  std::string answer_;
};

// The process-wide calculator.
PopupCalculator& GCalc();
KitLog& calculatorLog();

}  // namespace kits
