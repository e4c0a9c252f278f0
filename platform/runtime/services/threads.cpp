// START and the started threads.
#include "platform/runtime/services/threads.h"

#include <mutex>
#include <thread>

namespace rt {

namespace {
// Runs procedures on numbered threads and keeps a record of each in one registry under one mutex.
// start() adds the record and the thread together; the thread sets its number and operator, runs
// the steps and the procedure, then marks its record finished. joinThreads takes the thread
// handles out, while the records stay readable.
struct Registry {
  std::mutex mutex;
  int lastNumber = 1;
  std::vector<StartedThread> info;
  std::vector<std::thread> threads;
  OperatorFactory factory;
  std::function<void()> onStart, onEnd;
};
Registry& threadRegistry() {
  static Registry r;
  return r;
}
}  // namespace

int start(std::function<void()> procedure, int stackSize, std::string name) {
  auto& r = threadRegistry();
  std::shared_ptr<Operator> starter = sharedOperator();
  std::lock_guard lock(r.mutex);
  // Counting starts at 1, the main thread's number, so the first started thread gets 2.
  int number = ++r.lastNumber;
  // The factory runs with the registry locked, so it must not call start() or another function
  // here that takes the mutex.
  std::shared_ptr<Operator> op = r.factory ? r.factory(number, starter) : starter;
  r.info.push_back(StartedThread{number, name, stackSize, false, {}});
  // The steps are copied in, so a later setThreadSteps reaches only threads started after it.
  r.threads.emplace_back([number, op, onStart = r.onStart, onEnd = r.onEnd, proc = std::move(procedure)] {
    setThreadNumber(number);
    setOperator(op);
    std::string failure;
    try {
      if (onStart) onStart();
      proc();
    } catch (const std::exception& e) {
      failure = e.what();
      transcriptFailure(failure);
    } catch (const RunEnded& e) {
      failure = std::string("the run was ended: ") + e.what();
      transcriptFailure(failure);
    } catch (...) {
      failure = "unknown exception";
      transcriptFailure(failure);
    }
    if (onEnd) onEnd();
    setOperator(nullptr);
    auto& reg = threadRegistry();
    std::lock_guard done(reg.mutex);
    for (auto& t : reg.info)
      if (t.number == number) {
        t.finished = true;
        t.failure = failure;
      }
  });
  return number;
}

void setThreadSteps(std::function<void()> onStart, std::function<void()> onEnd) {
  auto& r = threadRegistry();
  std::lock_guard lock(r.mutex);
  r.onStart = std::move(onStart);
  r.onEnd = std::move(onEnd);
}

std::vector<StartedThread> startedThreads() {
  auto& r = threadRegistry();
  std::lock_guard lock(r.mutex);
  return r.info;
}

void joinThreads() {
  // Joined without the lock, which an ending thread needs to mark its record; repeated because a
  // joined thread may have started others.
  for (;;) {
    std::vector<std::thread> running;
    {
      auto& r = threadRegistry();
      std::lock_guard lock(r.mutex);
      running.swap(r.threads);
    }
    if (running.empty()) return;
    for (auto& t : running)
      if (t.joinable()) t.join();
  }
}

void setOperatorFactory(OperatorFactory factory) {
  auto& r = threadRegistry();
  std::lock_guard lock(r.mutex);
  r.factory = std::move(factory);
}

}  // namespace rt
