// What a thread tells its user once its write transaction has ended (after_transaction.h).
#include "platform/runtime/store/after_transaction.h"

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

void tellKept() {
  std::vector<std::function<void()>>& kept = keptTellings();
  if (kept.empty()) return;
  std::vector<std::function<void()>> now;
  now.swap(kept);
  const PostedError posted;
  for (std::size_t i = 0; i < now.size(); ++i) {
    try {
      now[i]();
    } catch (...) {
      // Those not told yet stay kept, before anything kept meanwhile.
      kept.insert(kept.begin(), std::make_move_iterator(now.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                  std::make_move_iterator(now.end()));
      throw;
    }
  }
  posted.postAgain();
}

}  // namespace

void tellOutsideTransaction(std::function<void()> tell) {
  if (!inTransaction()) return tell();
  addUserWaitHook(tellKept);
  keptTellings().push_back(std::move(tell));
}

void transactionEnded() {
  if (std::uncaught_exceptions() == 0) tellKept();
}

}  // namespace rt
