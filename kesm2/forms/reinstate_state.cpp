// RecoverScope and the hand-over with GetNewName: process-wide, read and written under a lock.
#include <mutex>
#include <string>

#include "kesm2/forms/recover_standards.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {

namespace {

// Holds the recover scope, the form name or answer, and the replace confirmation in one
// function-local static, built on first use. The accessors each take the mutex for their own call
// and return copies, so no caller keeps a reference into the shared state.
struct ReinstateState {
  std::mutex mutex;
  rt::Str<7> scope;
  rt::Str<200> name;
  bool replaceConfirmed = false;
};

ReinstateState& state() {
  static ReinstateState s;
  return s;
}

}  // namespace

void SetRecoverScope(std::string_view scope) {
  std::lock_guard lock(state().mutex);
  state().scope = scope;
}

std::string RecoverScope() {
  std::lock_guard lock(state().mutex);
  return state().scope.clip();
}

// Setting a name also withdraws the confirmation, so a Yes given for one form cannot carry over to
// the next. A confirmation must therefore be set after the name.
void SetReinstateName(std::string_view name) {
  std::lock_guard lock(state().mutex);
  state().name = name;
  state().replaceConfirmed = false;
}

std::string ReinstateName() {
  std::lock_guard lock(state().mutex);
  return state().name.clip();
}

void SetReinstateReplaceConfirmed(bool confirmed) {
  std::lock_guard lock(state().mutex);
  state().replaceConfirmed = confirmed;
}

bool ReinstateReplaceConfirmed() {
  std::lock_guard lock(state().mutex);
  return state().replaceConfirmed;
}

}  // namespace kesm2
