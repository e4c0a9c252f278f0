// A fault injected into this thread's data-set connection: the statement step that runs the n-th virtual
// machine instruction since the injection is interrupted once, so the read (or write) then in progress
// fails with the store's error 90 ("File System Error"), as a read error in the middle of an operation does.
// Sweeping n over an operation makes every statement of it fail in turn.
#pragma once
#include <sqlite3.h>

#include "platform/runtime/store/store.h"

namespace colvanetest {

class InterruptOnce {
 public:
  explicit InterruptOnce(long long at) : at_(at), db_(rt::threadConnection()) {
    sqlite3_progress_handler(db_, 1, &InterruptOnce::tick, this);
  }
  ~InterruptOnce() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
  InterruptOnce(const InterruptOnce&) = delete;
  InterruptOnce& operator=(const InterruptOnce&) = delete;

  bool fired() const { return count_ >= at_; }

 private:
  static int tick(void* self) {
    auto* s = static_cast<InterruptOnce*>(self);
    return ++s->count_ == s->at_ ? 1 : 0;
  }
  long long at_;
  long long count_ = 0;
  sqlite3* db_;
};

}  // namespace colvanetest
