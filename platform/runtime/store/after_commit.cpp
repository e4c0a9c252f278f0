// Work done once a write transaction has been committed (after_commit.h).
#include "platform/runtime/store/after_commit.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"

namespace rt {

namespace {

// Made at a thread's first work kept (a thread-local of the function's own, so that the store's own
// thread-locals are reached without it).
std::vector<std::function<void()>>& keptWork() {
  thread_local std::vector<std::function<void()>> kept;
  return kept;
}

void dropKept() { keptWork().clear(); }

}  // namespace

void afterCommit(std::function<void()> work) {
  if (!work) return;
  if (!inTransaction()) return work();
  keptWork().push_back(std::move(work));
}

void afterCommitBegin() { dropKept(); }

void afterCommitEnd(bool committed) {
  std::vector<std::function<void()>> now;
  now.swap(keptWork());
  if (!committed || now.empty()) return;
  // The work may read or write the data set: the statement's error is put back afterwards.
  const int code = ErrorCode();
  const int systemCode = FileErrorCode();
  const std::string systemText = FileError();
  std::exception_ptr first;
  for (std::function<void()>& work : now) {
    try {
      work();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (code == 0) clearError();
  else if (systemCode != 0 || !systemText.empty()) postErrorWithCause(code, systemCode, systemText);
  else postError(code);
  if (first && std::uncaught_exceptions() == 0) std::rethrow_exception(first);
}

}  // namespace rt
