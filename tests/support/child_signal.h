// A child process's word to its parent that it reached a point, for tests that kill the child there: a
// pipe whose writing end the child (started again with fork and exec) finds through an environment
// variable. The parent waits for the word however long a loaded machine takes, not for a set time.
#pragma once

namespace support {

class ChildSignal {
 public:
  ChildSignal();  // the pipe (fails the test when it cannot be made)
  ~ChildSignal();
  ChildSignal(const ChildSignal&) = delete;
  ChildSignal& operator=(const ChildSignal&) = delete;
  // In the forked child before exec: gives it the writing end under `variable`, and has it die with
  // the parent, so that a test run that stops never leaves it behind.
  void inChild(const char* variable);
  // In the parent after fork: keeps only the reading end, so that the child's end means it is gone.
  void inParent();
  // In the parent: whether the child said it reached its point before it ended (waits up to 10 minutes).
  bool childReached();

 private:
  int ends_[2] = {-1, -1};
};

// In the child: waits for the kill, however long it takes to come.
[[noreturn]] void waitToBeKilled();

// In the child: says on the pipe named by `variable` that it reached its point; false when no pipe is named.
bool tellParent(const char* variable);

}  // namespace support
