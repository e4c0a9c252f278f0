// The pop-up calculator stand-in.
#include "platform/kits/calculator/popup_calculator.h"

namespace kits {

KitLog& calculatorLog() {
  static KitLog log;
  return log;
}

PopupCalculator& GCalc() {
  static PopupCalculator calc;
  return calc;
}

void PopupCalculator::SetAnswer(std::string answer) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
}

std::string PopupCalculator::Ask(std::string_view startValue) {
  std::string result;
  {
    // The lock covers only the copy of the preset answer and is released before the call is
    // recorded, so this mutex is not held while the log takes its own.
    std::lock_guard lock(mutex_);
    result = answer_;
  }
  calculatorLog().add("Ask", {std::string(startValue), result});
  return result;
}

bool PopupCalculator::OpenOn(rt::Window& window, rt::Control& control) {
  if (control.readOnly || control.disabled || control.hidden) return false;
  std::string result = Ask(control.displayText());
  // An empty or all-spaces answer leaves the control untouched, yet still returns true.
  if (result.find_first_not_of(' ') == std::string::npos) return true;
  window.enter(control, result);
  return true;
}

}  // namespace kits
