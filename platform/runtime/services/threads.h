// Threads of the runtime: START(procedure) runs a procedure on a new thread with the next thread
// number (the main thread is 1). Each started thread gets its own operator from the operator factory
// (by default it shares the starting thread's operator). The stack size is recorded only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/window/operator.h"

namespace rt {

// Returns the new thread's number.
int start(std::function<void()> procedure, int stackSize = 0, std::string name = {});

struct StartedThread {
  int number = 0;
  std::string name;
  int stackSize = 0;
  bool finished = false;
  std::string failure;  // what a procedure that ended by an exception threw
};
std::vector<StartedThread> startedThreads();

// Waits for every started thread to end.
void joinThreads();

// The operator a new thread gets; given the thread number and the starting thread's operator.
using OperatorFactory = std::function<std::shared_ptr<Operator>(int thread, std::shared_ptr<Operator> starter)>;
void setOperatorFactory(OperatorFactory factory);  // empty restores the default (share the starter's)

// Steps run on every started thread: `onStart` before its procedure, `onEnd` after it (also when it
// ended by an exception). A library loaded into the process sets them; empty functions clear them.
void setThreadSteps(std::function<void()> onStart, std::function<void()> onEnd);

}  // namespace rt
