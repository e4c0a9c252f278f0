// The calling thread's operator and thread numbers; the transcript is in transcript.cpp.
#include "platform/runtime/window/operator.h"

namespace rt {

namespace {

// Keeps the operator and the thread number in thread-local variables, so each thread sees its own
// pair and starts with no operator and number 1. A thread has to be given an operator, by
// setOperator or an OperatorScope, before currentOperator is called on it.
thread_local std::shared_ptr<Operator> tOperator;
thread_local int tThreadNumber = 1;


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

// Must be called while an exception is being handled, since a bare throw outside a handler ends
// the process.
void rethrowScriptFailure() {
  try {
    throw;
  } catch (const ScriptFailure&) {
    throw;
  } catch (...) {  // NOLINT(bugprone-empty-catch): any other error is the caller's to show
  }
}

Operator* currentOperatorOrNull() { return tOperator.get(); }

Operator& currentOperator() {
  if (!tOperator) throw ScriptFailure("no operator on thread " + std::to_string(tThreadNumber));
  return *tOperator;
}

void setOperator(std::shared_ptr<Operator> op) { tOperator = std::move(op); }
std::shared_ptr<Operator> sharedOperator() { return tOperator; }

// The old operator is copied before the new one replaces it; nested scopes must therefore end in
// reverse order.
OperatorScope::OperatorScope(std::shared_ptr<Operator> op) : previous_(tOperator) { tOperator = std::move(op); }
OperatorScope::~OperatorScope() { tOperator = std::move(previous_); }

int threadNumber() { return tThreadNumber; }
void setThreadNumber(int n) { tThreadNumber = n; }


}  // namespace rt
