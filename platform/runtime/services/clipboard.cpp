// The in-process clipboard.
#include "platform/runtime/services/clipboard.h"

#include <mutex>

namespace rt {

namespace {
// Holds one text behind one mutex: the setter replaces it and the getter returns a copy, so no
// caller reads it during a write.
std::mutex& clipMutex() {
  static std::mutex m;
  return m;
}
std::string& clipText() {
  static std::string t;
  return t;
}
}  // namespace

void setClipboard(std::string_view text) {
  std::lock_guard lock(clipMutex());
  clipText() = text;
}

std::string clipboard() {
  std::lock_guard lock(clipMutex());
  return clipText();
}

}  // namespace rt
