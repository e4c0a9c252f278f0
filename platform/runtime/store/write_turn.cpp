// The wait for the data set's write lock: this process's writers in turn, other stations by polling.
#include "platform/runtime/store/write_turn.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/write_wait.h"

namespace rt {

namespace {

std::atomic<long long> writeWaitMs{kDefaultWriteWaitMs};

// The thread that keeps the data set's writes to itself, once writesKept is set.
std::atomic<bool> writesKept{false};
std::atomic<std::thread::id> writesKeeper{};

}  // namespace

void keepWritesToThisThread() {
  writesKeeper.store(std::this_thread::get_id(), std::memory_order_release);
  writesKept.store(true, std::memory_order_release);
}

void letEveryThreadWrite() { writesKept.store(false, std::memory_order_release); }

void setWriteWait(std::chrono::milliseconds bound) { writeWaitMs.store(bound.count(), std::memory_order_relaxed); }

std::chrono::milliseconds writeWait() { return std::chrono::milliseconds(writeWaitMs.load(std::memory_order_relaxed)); }

namespace store {

namespace {

std::mutex turnMutex;
std::condition_variable turnChanged;
std::deque<std::uint64_t> waiting;  // the front holds the turn
std::uint64_t nextTicket = 0;

int busyHandler(void* arg, int refusals) {
  auto& wait = *static_cast<WriterWait*>(arg);
  const WaitClock::time_point now = WaitClock::now();
  if (refusals == 0) wait.started = now;
  const WaitClock::time_point deadline = wait.deadline != WaitClock::time_point{} ? wait.deadline : wait.started + writeWait();
  if (now >= deadline) return 0;
  // Short polls: the holder may be a writer in a loop, whose lock is free only between two of its writes.
  // A little longer as the wait goes on, so that a long transaction elsewhere costs little.
  const auto pause = std::chrono::milliseconds(std::min(1 + refusals / 16, 10));
  std::this_thread::sleep_for(std::min<WaitClock::duration>(pause, deadline - now));
  return 1;
}

}  // namespace

void waitForWriters(sqlite3* db, WriterWait& wait) { sqlite3_busy_handler(db, busyHandler, &wait); }

WaitClock::time_point writeDeadline() { return WaitClock::now() + writeWait(); }

bool writesRefusedHere() {
  return writesKept.load(std::memory_order_acquire) &&
         writesKeeper.load(std::memory_order_acquire) != std::this_thread::get_id();
}

WriteTurn::WriteTurn(WaitClock::time_point deadline) {
  std::unique_lock lock(turnMutex);
  ticket_ = nextTicket++;
  waiting.push_back(ticket_);
  held_ = turnChanged.wait_until(lock, deadline, [this] { return waiting.front() == ticket_; });
  if (!held_) {
    // Given up: the writers behind this one must not wait for it.
    waiting.erase(std::find(waiting.begin(), waiting.end(), ticket_));
    turnChanged.notify_all();
  }
}

WriteTurn::~WriteTurn() {
  if (!held_) return;
  std::lock_guard lock(turnMutex);
  waiting.pop_front();
  turnChanged.notify_all();
}

}  // namespace store
}  // namespace rt
