// The data files only the keepers of their rules write (guarded_writes.h).
#include "platform/runtime/store/guarded_writes.h"

#include <mutex>

namespace rt {

namespace {

// Decides whether a plain write is refused, from one predicate shared by all threads and a
// per-thread count of exemptions.
std::mutex guardMutex;
std::function<bool(const FileDecl&)> guardedInForce;
thread_local int rawWritesHeld = 0;

}  // namespace

void setGuardedFiles(std::function<bool(const FileDecl& file)> guarded) {
  std::lock_guard lock(guardMutex);
  guardedInForce = std::move(guarded);
}

bool plainWriteRefused(const FileDecl& file) {
  if (rawWritesHeld > 0) return false;
  // Copied under the lock but called after its release, so the predicate may itself call
  // setGuardedFiles without deadlock.
  std::function<bool(const FileDecl&)> guarded;
  {
    std::lock_guard lock(guardMutex);
    guarded = guardedInForce;
  }
  return guarded && guarded(file);
}

RawWrites::RawWrites() { ++rawWritesHeld; }
RawWrites::~RawWrites() { --rawWritesHeld; }

}  // namespace rt
