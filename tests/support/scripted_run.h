// Running a procedure under a scripted operator, as every window test does.
//
//   auto op = run([](rt::ScriptedOperator& s) { s.press("?OK"); }, [] { SomeWindow(); });
//   op->dialogs() ...                   // what was shown; every step was used
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/window/scripted.h"

namespace support {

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
