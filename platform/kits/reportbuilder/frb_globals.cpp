// The kit's globals and the start of form procedures.
#include "platform/kits/reportbuilder/frb_globals.h"

#include <mutex>
#include <optional>

#include "platform/runtime/services/threads.h"

namespace kits {

namespace {

// A single function-local set of globals, guarded by one mutex, serves every reader and writer
// here, while a started form's thread reads its own thread-local copy without touching the lock.
std::mutex& globalsMutex() {
  static std::mutex m;
  return m;
}

FrbGlobals& processGlobals() {
  static FrbGlobals g;
  return g;
}

thread_local std::optional<FrbGlobals> handedOver;

}  // namespace

FrbGlobals ReadFrbGlobals() {
  std::lock_guard lock(globalsMutex());
  return processGlobals();
}

void UpdateFrbGlobals(const std::function<void(FrbGlobals&)>& change) {
  std::lock_guard lock(globalsMutex());
  change(processGlobals());
}

FrbGlobals ThreadFrbGlobals() { return handedOver ? *handedOver : ReadFrbGlobals(); }

int StartReportForm(std::function<void()> procedure, int stackSize, std::string name,
                    const std::function<void(FrbGlobals&)>& handOver) {
  FrbGlobals copy;
  {
    std::lock_guard lock(globalsMutex());
    // Runs with the mutex held, and the mutex is not recursive: handOver must change only its
    // argument and not call ReadFrbGlobals, UpdateFrbGlobals or StartReportForm.
    handOver(processGlobals());
    copy = processGlobals();
  }
  return rt::start(
      [copy, proc = std::move(procedure)] {
        handedOver = copy;
        proc();
      },
      stackSize, std::move(name));
}

}  // namespace kits
