// The hooks run before a thread waits for its user, and when an error breaks its work off (user_wait.h).
#include "platform/runtime/core/user_wait.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <stdexcept>

namespace rt {

namespace {

// Hooks read at every wait of every thread without a lock: a slot is written once, before the count that
// makes it visible.
class Hooks {
 public:
  void add(UserWaitHook hook) {
    if (!hook) return;
    std::lock_guard lock(adding_);
    const std::size_t count = count_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < count; ++i)
      if (hooks_[i].load(std::memory_order_relaxed) == hook) return;
    if (count == kMostHooks) throw std::length_error("too many hooks before the user's wait");
    hooks_[count].store(hook, std::memory_order_relaxed);
    count_.store(count + 1, std::memory_order_release);
  }
  void run() const {
    const std::size_t count = count_.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < count; ++i) hooks_[i].load(std::memory_order_relaxed)();
  }

 private:
  static constexpr std::size_t kMostHooks = 8;
  std::array<std::atomic<UserWaitHook>, kMostHooks> hooks_{};
  std::atomic<std::size_t> count_{0};
  std::mutex adding_;
};

constinit Hooks beforeWait;
constinit Hooks brokenOff;

}  // namespace

void addUserWaitHook(UserWaitHook hook) { beforeWait.add(hook); }

void beforeUserWait() { beforeWait.run(); }

void addBrokenOffHook(UserWaitHook hook) { brokenOff.add(hook); }

void workBrokenOff() { brokenOff.run(); }

}  // namespace rt
