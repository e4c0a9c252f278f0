// The calling thread's operator, thread numbers and the transcript sink.
#include "platform/runtime/window/operator.h"

#include <mutex>

namespace rt {

namespace {

thread_local std::shared_ptr<Operator> tOperator;
thread_local int tThreadNumber = 1;

std::mutex& transcriptMutex() {
  static std::mutex m;
  return m;
}
std::function<void(const nlohmann::json&)>& transcriptSink() {
  static std::function<void(const nlohmann::json&)> sink;
  return sink;
}

}  // namespace

std::string dialogKindName(DialogKind kind) {
  switch (kind) {
    case DialogKind::Message: return "message";
    case DialogKind::File: return "file";
    case DialogKind::Menu: return "menu";
    case DialogKind::Font: return "font";
    case DialogKind::Color: return "color";
    case DialogKind::Calendar: return "calendar";
    case DialogKind::Printer: return "printer";
  }
  return "dialog";
}

Operator* currentOperatorOrNull() { return tOperator.get(); }

Operator& currentOperator() {
  if (!tOperator) throw ScriptFailure("no operator on thread " + std::to_string(tThreadNumber));
  return *tOperator;
}

void setOperator(std::shared_ptr<Operator> op) { tOperator = std::move(op); }
std::shared_ptr<Operator> sharedOperator() { return tOperator; }

OperatorScope::OperatorScope(std::shared_ptr<Operator> op) : previous_(tOperator) { tOperator = std::move(op); }
OperatorScope::~OperatorScope() { tOperator = std::move(previous_); }

int threadNumber() { return tThreadNumber; }
void setThreadNumber(int n) { tThreadNumber = n; }

void setTranscript(std::function<void(const nlohmann::json&)> sink) {
  std::lock_guard lock(transcriptMutex());
  transcriptSink() = std::move(sink);
}

void transcript(nlohmann::json line) {
  if (tThreadNumber != 1) line["thread"] = tThreadNumber;
  std::lock_guard lock(transcriptMutex());
  if (transcriptSink()) transcriptSink()(line);
}

}  // namespace rt
