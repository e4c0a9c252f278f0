// The hooks of the layers above the windows run on the waiting thread before each wait for the user: the
// operator is never asked anything (a window's next event, in any loop, or a dialog's answer) without
// them having run since it was last asked, but for a tick of a window's timer while time passes (the
// later ticks of a "timers" step), which is no wait for the user: a build read across ticks is not let go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"

namespace {

thread_local int hooksRun = 0;
void noteWait() { ++hooksRun; }

// Notes each thing it is asked, and whether the hooks had run since it was last asked.
struct CheckingOperator : rt::ScriptedOperator {
  using rt::ScriptedOperator::answer;
  std::vector<std::string> askedWithoutHooks;
  std::vector<bool> hooksBefore;
  int asked = 0;
  void act(rt::Window& window) override {
    note("the next event of " + window.title);
    rt::ScriptedOperator::act(window);
  }
  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    note("the answer to " + request.text);
    return rt::ScriptedOperator::answer(request);
  }
  void note(const std::string& what) {
    ++asked;
    hooksBefore.push_back(hooksRun != 0);
    if (hooksRun == 0) askedWithoutHooks.push_back(what);
    hooksRun = 0;
  }
};

TEST(UserWait, EveryWaitForTheUserRunsTheHooksFirst) {
  rt::addUserWaitHook(noteWait);
  rt::addUserWaitHook(noteWait);  // once only
  auto op = std::make_shared<CheckingOperator>();
  op->press("?Ask").answer("Go on?", "&Yes").press("?Nested").press("?Close").timers(2).press("?OK");
  rt::OperatorScope scope(op);

  rt::Window w("Outer");
  w.add(rt::ControlKind::Button, "?Ask", "Ask");
  w.add(rt::ControlKind::Button, "?Nested", "Nested");
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.setTimer(1);
  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->equate == "?Ask") rt::message("Go on?", "Outer", rt::icon::Question, "&Yes|&No");
    if (e->equate == "?Nested") {
      rt::Window inner("Inner");
      inner.add(rt::ControlKind::Button, "?Close", "Close");
      while (auto i = inner.accept())
        if (i->is(rt::ev::Accepted)) break;
    }
    if (e->equate == "?OK") break;
  }
  op->finish();
  // Ask's press, the question's answer, Nested's press, Close's press, the first tick (the user let time
  // pass), the second tick (time passing), OK's press.
  EXPECT_EQ(op->hooksBefore, (std::vector<bool>{true, true, true, true, true, false, true}));
  EXPECT_EQ(op->askedWithoutHooks, std::vector<std::string>{"the next event of Outer"});
  EXPECT_LE(hooksRun, 1);
}

}  // namespace
