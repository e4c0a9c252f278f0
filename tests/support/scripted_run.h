// Running a procedure under a scripted operator, as every window test does.
//
//   auto op = run([](rt::ScriptedOperator& s) { s.press("?OK"); }, [] { SomeWindow(); });
//   op->dialogs() ...                   // what was shown; every step was used
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"

namespace support {

// A scripted operator that keeps the titles of the windows that open while it is in force, in order: what
// a refused door must not have shown.
struct WatchingOperator : rt::ScriptedOperator {
  std::vector<std::string> opened;
  void windowOpened(const rt::Window& window) override { opened.push_back(window.title); }
};

// Runs `procedure` under a fresh scripted operator that `script` fills; fails the test unless every step
// was used. Answers the operator for what it saw.
template <class Script, class Procedure>
std::shared_ptr<rt::ScriptedOperator> runScripted(Script script, Procedure procedure) {
  auto op = std::make_shared<rt::ScriptedOperator>();
  script(*op);
  rt::OperatorScope scope(op);
  procedure();
  op->finish();
  return op;
}

// A test whose procedures run under scripts: run(script, procedure) for one run, or one operator in force
// for the whole test (putOperatorInForce: `op` then answers every window the test opens).
class ScriptedTest : public ::testing::Test {
 protected:
  void TearDown() override { scope.reset(); }

  template <class Script, class Procedure>
  std::shared_ptr<rt::ScriptedOperator> run(Script script, Procedure procedure) {
    return runScripted(script, procedure);
  }
  void putOperatorInForce() {
    op = std::make_shared<rt::ScriptedOperator>();
    scope = std::make_unique<rt::OperatorScope>(op);
  }

  std::shared_ptr<rt::ScriptedOperator> op;
  std::unique_ptr<rt::OperatorScope> scope;
};

}  // namespace support
