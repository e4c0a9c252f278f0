// Internal: how a write waits for the data set's write lock. SQLite lets one connection write at a time;
// a write that finds the lock taken waits for it: the writers of this process one after the other, in the
// order they asked (their turn), and each polls for the lock against other stations until a deadline on the
// wall clock. Only when the lock stays taken past the deadline does the write give up (busy, 32) with
// nothing written.
#pragma once
#include <sqlite3.h>

#include <chrono>
#include <cstdint>

namespace rt::store {

using WaitClock = std::chrono::steady_clock;

// How a connection waits for another's write lock (its SQLite busy handler reads it). SQLite's own busy
// timeout counts the sleeps it planned rather than the time that passed, and sleeps up to 100 ms at a
// time: a writer in a loop takes the lock again long before such a waiter looks, however long it waits.
struct WriterWait {
  WaitClock::time_point deadline{};  // when set: the wait of the current write ends here
  WaitClock::time_point started{};   // else: the wait ends the bound after the first refusal
};

// Installs the wait on the connection; `wait` must outlive it.
void waitForWriters(sqlite3* db, WriterWait& wait);

// This process's writers take the write lock in the order they ask for it. Held for one write outside a
// transaction (or the start of one); the turn never waits for another turn, so turns cannot deadlock.
class WriteTurn {
 public:
  // Waits for this thread's turn until the deadline; held() says whether it came in time.
  explicit WriteTurn(WaitClock::time_point deadline);
  ~WriteTurn();
  WriteTurn(const WriteTurn&) = delete;
  WriteTurn& operator=(const WriteTurn&) = delete;
  bool held() const { return held_; }

 private:
  std::uint64_t ticket_ = 0;
  bool held_ = false;
};

// The deadline of a write starting now: the data set's wait bound (write_wait.h) from now.
WaitClock::time_point writeDeadline();

// Whether this thread may no longer begin a write: another thread of the process keeps the data set's
// writes to itself (keepWritesToThisThread, statements.h). Asked under the turn, so that a write begun
// before the switch holds the lock before the thread that turned it on can take it.
bool writesRefusedHere();
// The result a write refused so gives instead of running (SQLite's interrupt, with a code of this
// store's own that no SQLite result has); postSqliteError posts the refusal for it.
inline constexpr int kWriteRefusedHere = SQLITE_INTERRUPT | (0x4b << 8);

// Runs `write` (returning an SQLite result) in this thread's turn, waiting for the lock until `deadline`;
// SQLITE_BUSY, without running it, when the turn does not come in time, and kWriteRefusedHere when the
// thread may no longer write. Inside a transaction the connection already holds the lock: the write runs at
// once (the transaction was begun before any switch).
template <class Write>
int writeInTurn(bool inTransaction, WriterWait& wait, WaitClock::time_point deadline, Write write) {
  if (inTransaction) return write();
  WriteTurn turn(deadline);
  if (!turn.held()) return SQLITE_BUSY;
  if (writesRefusedHere()) return kWriteRefusedHere;
  wait.deadline = deadline;
  int rc = write();
  wait.deadline = {};
  return rc;
}

}  // namespace rt::store
