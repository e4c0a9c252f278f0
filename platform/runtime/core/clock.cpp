// The process-wide clock behind TODAY() and CLOCK().
#include "platform/runtime/core/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "platform/runtime/core/date.h"

namespace rt {

namespace {

// date and time packed in one word so a reader never sees one half of a change
std::atomic<std::uint64_t> testClock{0};
constexpr std::uint64_t kSet = std::uint64_t{1} << 63;

}  // namespace

ClockReading readClock() {
  std::uint64_t t = testClock.load(std::memory_order_acquire);
  if (t & kSet)
    return {static_cast<Date>(static_cast<std::uint32_t>(t >> 31) & 0xFFFFFFFu), static_cast<Time>(t & 0x7FFFFFFFu)};
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  std::tm local{};
  localtime_r(&secs, &local);
  return {date(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900),
          timeOf(local.tm_hour, local.tm_min, local.tm_sec, static_cast<long>(hundredths))};
}

void setTestClock(Date d, Time t) {
  std::uint64_t packed = kSet | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(d) & 0xFFFFFFFu) << 31) |
                         (static_cast<std::uint32_t>(t) & 0x7FFFFFFFu);
  testClock.store(packed, std::memory_order_release);
}

void clearTestClock() { testClock.store(0, std::memory_order_release); }

}  // namespace rt
