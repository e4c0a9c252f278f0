// The fuzzy matcher (FuzzyClass): set up with numbered options and taken down again. Nothing in the
// suite's library matches with it yet, so the object keeps its options and records its calls.
#pragma once
#include <map>

#include "platform/kits/common/kit_log.h"

namespace kits {

class FuzzyClass {
 public:
  void Init();
  // SetOption(option number, value); the library sets option 1 to 1 and option 2 to 0.
  void SetOption(int option, int value);
  void Kill();

  // The value of an option (0 when never set); whether Init ran and Kill did not.
  int Option(int option) const;
  bool Active() const { return active_; }

 private:
  std::map<int, int> options_;
  bool active_ = false;
};

// "Init", "SetOption" (option, value), "Kill" of every matcher.
KitLog& fuzzyLog();

}  // namespace kits
