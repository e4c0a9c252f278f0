// What a thread tells its user once its write transaction has ended (after_transaction.h).
#include "platform/runtime/store/after_transaction.h"

#include <atomic>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"

namespace rt {

namespace {

// Made at a thread's first telling kept (a thread-local of the function's own, so that the statements'
// own thread-locals are reached without it).
std::vector<std::function<void()>>& keptTellings() {
  thread_local std::vector<std::function<void()>> kept;
  return kept;
}

std::atomic<unsigned long long> waitsInside{0};

// The error a statement posted, put back after the telling (whose dialogs post nothing of their own, but
// whose waits let the store's cursors go).
class PostedError {
 public:
  PostedError() : code_(ErrorCode()), systemCode_(FileErrorCode()), systemText_(FileError()) {}
  void postAgain() const {
    if (code_ == 0) clearError();
    else if (systemCode_ != 0 || !systemText_.empty()) postErrorWithCause(code_, systemCode_, systemText_);
    else postError(code_);
  }

 private:
  int code_;
  int systemCode_;
  std::string systemText_;
};

// Tells what was kept, in order. A telling that throws leaves those not told yet kept, before anything kept
// meanwhile; its exception goes on, unless the stack is unwinding for another one already (`unwinding`),
// which a second exception would end the program over: those not told then wait for the next wait.
void tellKept(bool unwinding) {
  std::vector<std::function<void()>>& kept = keptTellings();
  if (kept.empty()) return;
  std::vector<std::function<void()>> now;
  now.swap(kept);
  const PostedError posted;
  for (std::size_t i = 0; i < now.size(); ++i) {
    try {
      now[i]();
    } catch (...) {
      // The one that threw is told again later only when its exception could not go on.
      const auto untold = now.begin() + static_cast<std::ptrdiff_t>(i) + (unwinding ? 0 : 1);
      kept.insert(kept.begin(), std::make_move_iterator(untold), std::make_move_iterator(now.end()));
      if (!unwinding) throw;
      break;
    }
  }
  posted.postAgain();
}

// Before every wait for the user: a wait inside a write transaction is counted, and what was kept is told
// first.
void beforeWait() {
  if (inTransaction()) waitsInside.fetch_add(1, std::memory_order_relaxed);
  tellKept(false);
}

// A window ended on an error that broke off the thread's write transaction: rolled back (and what it kept
// told), before the window's message waits for the user.
void rollBackBrokenOff() {
  if (inTransaction()) ROLLBACK();
}

}  // namespace

void tellOutsideTransaction(std::function<void()> tell) {
  if (!inTransaction()) return tell();
  addUserWaitHook(beforeWait);
  keptTellings().push_back(std::move(tell));
}

void transactionBegun() {
  // Added once: a transaction begins at every checked write.
  static const bool added = (addUserWaitHook(beforeWait), addBrokenOffHook(rollBackBrokenOff), true);
  (void)added;
}

void transactionEnded() { tellKept(std::uncaught_exceptions() > 0); }

unsigned long long userWaitsInsideTransactions() { return waitsInside.load(std::memory_order_relaxed); }

}  // namespace rt
