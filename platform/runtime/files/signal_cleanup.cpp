// The signal thread and the registry of folders it removes (signal_cleanup.h).
#include "platform/runtime/files/signal_cleanup.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <csignal>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace rt {
namespace {

std::mutex& registryLock() {
  static std::mutex m;
  return m;
}
std::vector<std::filesystem::path>& registry() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

std::mutex& workLock() {
  static std::mutex m;
  return m;
}
std::function<void()>& workBeforeEnd() {
  static std::function<void()> work;
  return work;
}

// The signals the program ends by that it was not started ignoring. One ignored from the start (SIGHUP
// under nohup) stays ignored: blocked and waited for, it would still come to sigwait.
sigset_t cleanedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) == 0 && !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN)
      continue;
    sigaddset(&set, signal);
  }
  return set;
}

}  // namespace

void removeRegisteredFolders() {
  std::lock_guard guard(registryLock());
  for (const auto& folder : registry()) {
    // Other threads go on working meanwhile: moved aside first, the folder takes no new file by its
    // name, and a file made in it just before the move is caught by the next try.
    std::error_code ec;  // the process is ending: what cannot be removed stays
    std::filesystem::path doomed = folder;
    doomed += ".removing";
    std::filesystem::rename(folder, doomed, ec);
    if (ec) doomed = folder;
    for (int attempt = 0; attempt < 100 && std::filesystem::exists(doomed, ec); ++attempt)
      std::filesystem::remove_all(doomed, ec);
  }
  registry().clear();
}

void installSignalCleanup() {
  static std::once_flag once;
  std::call_once(once, [] {
    const sigset_t set = cleanedSignals();
    if (sigisemptyset(&set)) return;
    // Blocked here, so in every thread started from now on; only the thread below takes them.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
      int signal = 0;
      if (sigwait(&set, &signal) != 0) return;
      std::function<void()> work;
      {
        std::lock_guard guard(workLock());
        work = workBeforeEnd();
      }
      if (work) {
        try {
          work();
        } catch (...) {  // the process ends all the same: what the work could not do is done later
        }
      }
      removeRegisteredFolders();
      // End by the signal itself: its default action, now unblocked in this thread.
      std::signal(signal, SIG_DFL);
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, signal);
      pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
      raise(signal);
    }).detach();
  });
}

void setWorkBeforeSignalEnd(std::function<void()> work) {
  std::lock_guard guard(workLock());
  workBeforeEnd() = std::move(work);
}

RemovedOnSignal::RemovedOnSignal(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  std::lock_guard guard(registryLock());
  registry().push_back(folder_);
}

RemovedOnSignal::~RemovedOnSignal() {
  if (folder_.empty()) return;
  std::lock_guard guard(registryLock());
  auto& folders = registry();
  const auto it = std::find(folders.begin(), folders.end(), folder_);
  if (it != folders.end()) folders.erase(it);
}

}  // namespace rt
