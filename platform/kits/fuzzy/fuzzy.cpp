// The fuzzy matcher stand-in.
#include "platform/kits/fuzzy/fuzzy.h"

#include <string>

namespace kits {

KitLog& fuzzyLog() {
  static KitLog log;
  return log;
}

void FuzzyClass::Init() {
  active_ = true;
  fuzzyLog().add("Init");
}

void FuzzyClass::SetOption(int option, int value) {
  options_[option] = value;
  fuzzyLog().add("SetOption", {std::to_string(option), std::to_string(value)});
}

void FuzzyClass::Kill() {
  // Only the flag changes: options set earlier stay and Option() still returns them.
  active_ = false;
  fuzzyLog().add("Kill");
}

int FuzzyClass::Option(int option) const {
  auto it = options_.find(option);
  // Uses find's result because operator[] would insert an entry and cannot be called on a const
  // map.
  return it == options_.end() ? 0 : it->second;
}

}  // namespace kits
