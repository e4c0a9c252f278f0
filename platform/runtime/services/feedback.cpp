// Recorded cursor changes and beeps.
#include "platform/runtime/services/feedback.h"

#include <mutex>

#include "platform/runtime/window/operator.h"

namespace rt {

namespace {
// Keeps the current cursor, the cursors set and the beeps in one process-wide record. Setters and
// getters share its mutex, and the getters return copies.
struct Feedback {
  std::mutex mutex;
  Cursor cursor = Cursor::Arrow;
  std::vector<Cursor> cursors;
  std::vector<int> beeps;
};
Feedback& state() {
  static Feedback f;
  return f;
}
}  // namespace

void setCursor(Cursor c) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.cursor = c;
  s.cursors.push_back(c);
}

Cursor cursor() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.cursor;
}

std::vector<Cursor> cursorHistory() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.cursors;
}

void beep(int snd) {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.beeps.push_back(snd);
  }
  // The inner block has released the mutex by now, so the transcript is written without holding up
  // other threads' feedback.
  transcriptBeep(snd);
}

std::vector<int> beeps() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.beeps;
}

void clearFeedback() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Back to Arrow directly, not through setCursor, which would lock the mutex again and add a
  // history entry.
  s.cursor = Cursor::Arrow;
  s.cursors.clear();
  s.beeps.clear();
}

}  // namespace rt
