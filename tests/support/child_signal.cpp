// The pipe over which a child process says it reached its point.
#include "tests/support/child_signal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace support {

ChildSignal::ChildSignal() { EXPECT_EQ(pipe(ends_), 0) << "cannot make the pipe to the child"; }

ChildSignal::~ChildSignal() {
  // An end that inChild or inParent already closed is -1 and is skipped.
  for (int end : ends_)
    if (end >= 0) close(end);
}

void ChildSignal::inChild(const char* variable) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  close(ends_[0]);
  ends_[0] = -1;
  // pipe() sets no close-on-exec flag, so this descriptor number stays valid after exec for
  // tellParent to parse.
  setenv(variable, std::to_string(ends_[1]).c_str(), 1);
}

void ChildSignal::inParent() {
  close(ends_[1]);
  ends_[1] = -1;
}

bool ChildSignal::childReached() {
  pollfd wait{ends_[0], POLLIN, 0};
  char word = 0;
  // A hangup also makes poll return 1, but read then gives 0, so a child that died silently yields
  // false.
  return poll(&wait, 1, 600 * 1000) == 1 && read(ends_[0], &word, 1) == 1;
}

void waitToBeKilled() {
  // pause returns after a handled signal, hence the loop.
  for (;;) pause();
}

bool tellParent(const char* variable) {
  const char* end = std::getenv(variable);
  return end && write(std::atoi(end), "r", 1) == 1;
}

}  // namespace support
