// The network component stand-in.
#include "platform/kits/nettalk/net_trace.h"

#include <mutex>

namespace kits {

namespace {

struct Trace {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::function<void(const std::string&)> sink;
};

// The function-local static is built on the first call, and by one thread even if several arrive
// together, so tracing also works while other statics are still being built.
Trace& trace() {
  static Trace t;
  return t;
}

}  // namespace

KitLog& netTalkLog() {
  static KitLog log;
  return log;
}

void NetDebugTrace(std::string_view text) {
  std::string line(text);
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard lock(trace().mutex);
    trace().lines.push_back(line);
    // The sink is copied under the lock but called after it is released. The mutex is not
    // recursive, so a sink that itself traced or read the lines would otherwise deadlock.
    sink = trace().sink;
  }
  netTalkLog().add("DebugTrace", {line});
  if (sink) sink(line);
}

void NetCloseCallBackWindow() { netTalkLog().add("CloseCallBackWindow"); }

std::vector<std::string> netTraceLines() {
  std::lock_guard lock(trace().mutex);
  return trace().lines;
}

void clearNetTrace() {
  std::lock_guard lock(trace().mutex);
  trace().lines.clear();
}

void setNetTraceSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(trace().mutex);
  trace().sink = std::move(sink);
}

}  // namespace kits
