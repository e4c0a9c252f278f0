// Peak heap memory through the sanitizer allocator's malloc and free hooks (peak_memory.h).
#include "tests/support/peak_memory.h"

#include <atomic>
#include <cstddef>

extern "C" {
// The sanitizer allocator's interface (sanitizer/allocator_interface.h), weak: absent without a sanitizer.
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*)) __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));
}

namespace support {

namespace {

// The hooks stay installed once set, so this flag keeps allocations made outside a measurement out
// of the counts.
std::atomic<bool> counting{false};
std::atomic<long long> live{0}, peak{0};

void onMalloc(const volatile void*, std::size_t size) {
  if (!counting.load(std::memory_order_relaxed)) return;
  // fetch_add gives the total before the addition, so the size is added again: 100 live and a
  // block of 50 make now 150.
  const long long now = live.fetch_add(static_cast<long long>(size), std::memory_order_relaxed) + static_cast<long long>(size);
  long long seen = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once this thread's total is stored or another
  // thread has put a peak at least as high.
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
}

void onFree(const volatile void* p) {
  if (!counting.load(std::memory_order_relaxed) || p == nullptr) return;
  // The hook gets no size, so the allocator is asked. Freeing a block older than the measurement
  // can take live below zero, while peak stays at least 0.
  live.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(p)), std::memory_order_relaxed);
}

}  // namespace

long long peakHeapDuring(const std::function<void()>& work) {
  // The weak functions are tested before the call, since they are null without the allocator;
  // being static, the result is settled once and the hooks are installed only once.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size &&
                                __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
  if (!installed) {
    work();
    return -1;
  }
  live = 0;
  peak = 0;
  counting = true;
  work();
  counting = false;
  return peak.load();
}

}  // namespace support
