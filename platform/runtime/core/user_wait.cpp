// The hooks run before a thread waits for its user (user_wait.h).
#include "platform/runtime/core/user_wait.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <stdexcept>

namespace rt {

namespace {

// Read at every wait of every thread without a lock: a slot is written once, before the count that
// makes it visible.
constexpr std::size_t kMostHooks = 8;
std::array<std::atomic<UserWaitHook>, kMostHooks> hooks{};
std::atomic<std::size_t> hookCount{0};
std::mutex adding;

}  // namespace

void addUserWaitHook(UserWaitHook hook) {
  if (!hook) return;
  std::lock_guard lock(adding);
  const std::size_t count = hookCount.load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < count; ++i)
    if (hooks[i].load(std::memory_order_relaxed) == hook) return;
  if (count == kMostHooks) throw std::length_error("too many hooks before the user's wait");
  hooks[count].store(hook, std::memory_order_relaxed);
  hookCount.store(count + 1, std::memory_order_release);
}

void beforeUserWait() {
  const std::size_t count = hookCount.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < count; ++i) hooks[i].load(std::memory_order_relaxed)();
}

}  // namespace rt
