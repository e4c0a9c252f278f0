// The accept loop driven by the scripted operator: event order per kind of control, closing, posted
// events, nested loops, timers and strict failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/core/str.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"

namespace {

using rt::ControlKind;
using rt::ScriptedOperator;
namespace ev = rt::ev;

// Gives an event as its name, followed by the control's equate if it has one: "OpenWindow" for the
// window itself, "Selected ?Name" for a control. The expected lists in the tests are compared with
// this exact text.
std::string describeEvent(const rt::Event& e) {
  std::string s = rt::eventName(e.code);
  if (!e.equate.empty()) s += " " + e.equate;
  return s;
}

// One window with a control of each kind the operator can work.
struct OrderWindow {
  // These fields are declared before the window, so C++ destroys them after it, and the controls
  // bound to them never outlive their variables.
  rt::Str<20> name;
  rt::Long quantity = 0;
  rt::Str<1> rush = "0";
  rt::Str<3> pay;
  rt::Str<2> state;
  rt::Str<30> notes;
  rt::Window w{"Order"};

  OrderWindow() {
    w.add(ControlKind::Prompt, "?NamePrompt", "&Name:");
    w.add(ControlKind::Entry, "?Name").use = rt::ref(name);
    w.add(ControlKind::Spin, "?Quantity").use = rt::ref(quantity);
    auto& rushBox = w.add(ControlKind::Check, "?Rush", "Rush");
    rushBox.use = rt::ref(rush);
    // The reference from add() is used again after more controls are added, here for the parent
    // number of both radios. The tests depend on such references staying valid while the window
    // grows.
    auto& option = w.add(ControlKind::Option, "?Pay", "Payment");
    option.use = rt::ref(pay);
    // The last argument makes the option the radio's parent, and value is the code the option
    // stores. Pressing ?PayCard therefore puts "CRD" in pay and is reported as "Accepted ?Pay",
    // not under the radio's own name.
    w.add(ControlKind::Radio, "?PayCash", "Cash", option.number()).value = "CSH";
    w.add(ControlKind::Radio, "?PayCard", "Card", option.number()).value = "CRD";
    auto& drop = w.add(ControlKind::DropList, "?State");
    drop.use = rt::ref(state);
    // Each entry is a pair, the text shown and then the code stored after "#". Alaska is stored as
    // "AK", which fits the two characters of state.
    drop.setItems("Alabama|#AL|Alaska|#AK");
    auto& list = w.add(ControlKind::List, "?Lines");
    list.setFormat("40L(2)|M*~Item~C(0)@s10@30R(2)|~Qty~C(0)@n5@");
    for (const char* item : {"Nails", "Screws", "Bolts"}) list.rows.push_back(rt::ListRow{{rt::Cell{item}, rt::Cell{"1"}}});
    w.add(ControlKind::Text, "?Notes").use = rt::ref(notes);
    w.add(ControlKind::Button, "?OK", "&OK");
    w.add(ControlKind::Button, "?Cancel", "&Cancel");
  }

  // Runs the loop until it ends or ?OK is accepted; returns the events seen.
  std::vector<std::string> run() {
    std::vector<std::string> seen;
    while (auto e = w.accept()) {
      seen.push_back(describeEvent(*e));
      // Both conditions matter: a control can also report Selected when the focus reaches it, and
      // that must not end the order.
      if (e->is(ev::Accepted) && e->on("?OK")) break;
    }
    // Leaving by break does not close the window, so it is closed here for both ways out of the
    // loop.
    w.close();
    return seen;
  }
};

// Entries, the spin, the drop list and the text control report Selected and then Accepted. The
// check box, the option and the button report only Accepted, and a list reports Selected and then
// NewSelection.
TEST(AcceptLoop, EventsOfEachKindOfControlArriveInTheRuntimesOrder) {
  auto op = std::make_shared<ScriptedOperator>();
  op->set("?Name", "Hallett Supply")
      .set("?Quantity", 12)
      .check("?Rush", true)
      .press("?PayCard")
      .set("?State", "AK")
      .select("?Lines", 2)
      .set("?Notes", "leave at gate")
      .press("?OK");
  // The scope puts the scripted operator in charge until the end of the block. It is declared
  // before the window, so the window is gone before the operator is released.
  rt::OperatorScope scope(op);
  OrderWindow o;
  EXPECT_EQ(o.run(), (std::vector<std::string>{
                         "OpenWindow", "Selected ?Name", "Accepted ?Name", "Selected ?Quantity", "Accepted ?Quantity",
                         "Accepted ?Rush", "Accepted ?Pay", "Selected ?State", "Accepted ?State", "Selected ?Lines",
                         "NewSelection ?Lines", "Selected ?Notes", "Accepted ?Notes", "Accepted ?OK"}));
  EXPECT_EQ(o.name.clip(), "Hallett Supply");
  EXPECT_EQ(o.quantity, 12);
  EXPECT_EQ(o.rush.clip(), "1");
  EXPECT_EQ(o.pay.clip(), "CRD");
  EXPECT_EQ(o.state.clip(), "AK");
  // Rows count from 1, so 2 is "Screws".
  EXPECT_EQ(o.w.control("?Lines").selected, 2);
  EXPECT_EQ(o.notes.clip(), "leave at gate");
  // finish() fails if a step was left over, so it proves that the whole script was played and not
  // merely that the loop ended.
  op->finish();
}

// The variable is sampled at each event. It still holds "Old" when ?Name is selected and already
// holds "New" at its Accepted, so a handler for Accepted can rely on the new value. The last
// "Accepted=New" belongs to ?OK.
TEST(AcceptLoop, UseVariableChangesJustBeforeAccepted) {
  auto op = std::make_shared<ScriptedOperator>();
  op->set("?Name", "New").press("?OK");
  rt::OperatorScope scope(op);
  OrderWindow o;
  o.name = "Old";
  std::vector<std::string> values;
  while (auto e = o.w.accept()) {
    values.push_back(rt::eventName(e->code) + "=" + o.name.clip());
    if (e->on("?OK")) break;
  }
  EXPECT_EQ(values, (std::vector<std::string>{"OpenWindow=Old", "Selected=Old", "Accepted=New", "Accepted=New"}));
}

TEST(AcceptLoop, CloseEndsTheLoopUnlessTheHandlerCancelsIt) {
  auto op = std::make_shared<ScriptedOperator>();
  op->close().close();
  rt::OperatorScope scope(op);
  rt::Window w("Confirm");
  int closes = 0;
  std::vector<std::string> seen;
  while (auto e = w.accept()) {
    seen.push_back(describeEvent(*e));
    // The count rises only on CloseWindow, because && stops at the first test for other events.
    // The refusal has to come while the event is being handled: the next accept() after an
    // uncancelled CloseWindow ends the loop, as the second close shows.
    if (e->is(ev::CloseWindow) && ++closes == 1) w.cancelClose();  // CYCLE: the first close is refused
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "CloseWindow", "CloseWindow"}));
  EXPECT_FALSE(w.accept().has_value());  // a closed loop stays ended
  op->finish();
}

TEST(AcceptLoop, PostedEventsArriveInOrderBeforeTheOperatorIsAsked) {
  auto op = std::make_shared<ScriptedOperator>();
  op->press("?OK");
  rt::OperatorScope scope(op);
  rt::Window w("Posting");
  w.add(ControlKind::Button, "?Modify");
  w.add(ControlKind::Button, "?OK");
  std::vector<std::string> seen;
  while (auto e = w.accept()) {
    seen.push_back(describeEvent(*e));
    if (e->is(ev::OpenWindow)) {
      // Both posts are made while OpenWindow is handled, and both come out ahead of the scripted
      // press of ?OK. The first imitates a press of ?Modify although the operator never touches
      // it.
      w.post(ev::Accepted, "?Modify");
      // An event posted without a control has no equate. 1450 prints as "User+426", so user events
      // are counted from 1024.
      w.post(1450);
    }
    if (e->on("?OK")) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "Accepted ?Modify", "User+426", "Accepted ?OK"}));
  // An unknown control is rejected by post() itself, not later when the event would be taken from
  // the loop.
  EXPECT_THROW(w.post(ev::Accepted, "?Nothing"), std::out_of_range);
}

// A called window's loop runs inside its caller's and returns to it; the caller then regains focus.
TEST(AcceptLoop, NestedWindowReturnsToItsCaller) {
  auto op = std::make_shared<ScriptedOperator>();
  // The expectWindow steps pin down which window is in front at each point: Caller, then Called,
  // then Caller again.
  op->expectWindow("Caller").press("?Call").expectWindow("Called").press("?Done").expectWindow("Caller").press("?OK");
  rt::OperatorScope scope(op);
  std::vector<std::string> seen;
  rt::Window caller("Caller");
  caller.add(ControlKind::Button, "?Call");
  caller.add(ControlKind::Button, "?OK");
  while (auto e = caller.accept()) {
    seen.push_back("caller " + describeEvent(*e));
    if (e->on("?Call")) {
      // The called window lives only in this block. It has no explicit close(), so its destruction
      // at the closing brace gives control back, and the caller's next accept() returns GainFocus
      // before the operator's next step.
      rt::Window called("Called");
      called.add(ControlKind::Button, "?Done");
      while (auto f = called.accept()) {
        seen.push_back("called " + describeEvent(*f));
        // This leaves only the inner loop. e is still the caller's event for ?Call, so the test
        // for ?OK below does not match and the outer loop goes on.
        if (f->on("?Done")) break;
      }
    }
    if (e->on("?OK")) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"caller OpenWindow", "caller Accepted ?Call", "called OpenWindow",
                                            "called Accepted ?Done", "caller GainFocus", "caller Accepted ?OK"}));
  op->finish();
}

// A long operation takes the window's events in a loop of its own, a batch per timer tick, and answers
// a close request with a question; the outer loop goes on afterwards.
TEST(AcceptLoop, InnerLoopOnTheSameWindowTakesTimerBatches) {
  auto op = std::make_shared<ScriptedOperator>();
  // Two ticks make batches 1 and 2, the close request raises the question, button 2 declines to
  // cancel, and one more tick makes batch 3. That ends the inner loop, so ?OK reaches the outer
  // one.
  op->press("?Build").timers(2).close().answer("Cancel the building", 2).timers(1).press("?OK");
  rt::OperatorScope scope(op);
  rt::Window w("Result");
  w.add(ControlKind::Button, "?Build");
  w.add(ControlKind::Button, "?OK");
  int batches = 0;
  bool done = false;
  std::vector<std::string> outer;
  while (auto e = w.accept()) {
    outer.push_back(describeEvent(*e));
    if (e->on("?Build")) {
      // Without a running timer the scripted ticks would pass without any event, and no batch
      // would be done.
      w.setTimer(1);
      while (auto b = w.accept()) {
        if (b->is(ev::CloseWindow)) {
          // The close is refused before the question is asked, whatever the answer will be. "Yes"
          // gives up only the building and leaves the window open; without this call the next
          // accept() would end the loop.
          w.cancelClose();
          // message() returns the number of the button, counted from 1 in the order of "&Yes|&No".
          // The script answers 2, so the building continues.
          if (rt::message("Cancel the building of this view?", "Confirm Cancel", rt::icon::Question, "&Yes|&No") == 1) break;
          continue;
        }
        if (b->is(ev::Timer) && ++batches == 3) done = true;
        if (done) break;
      }
      // The timer is turned off before going back to the outer loop, which is not written to
      // handle ticks.
      w.setTimer(0);
    }
    if (e->on("?OK")) break;
  }
  EXPECT_EQ(batches, 3);
  // The ticks and the close request are missing here because each event goes to the loop whose
  // accept() takes it, and the inner loop took those.
  EXPECT_EQ(outer, (std::vector<std::string>{"OpenWindow", "Accepted ?Build", "Accepted ?OK"}));
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Confirm Cancel");
  EXPECT_EQ(op->dialogs()[0].answer.button, 2);
  op->finish();
}

TEST(AcceptLoop, TimersFireOnlyWhenTheOperatorLetsTimePass) {
  auto op = std::make_shared<ScriptedOperator>();
  op->press("?Start").press("?Start").idle().press("?OK");
  rt::OperatorScope scope(op);
  rt::Window w("Clock");
  w.add(ControlKind::Button, "?Start");
  w.add(ControlKind::Button, "?OK");
  w.setTimer(10);
  // Starting at -1 tells "the second press never came" apart from the expected 0 ticks.
  int ticks = 0, ticksAtSecondStart = -1;
  int starts = 0;
  while (auto e = w.accept()) {
    // Turning the timer off is what lets the idle step finish. A timer left running makes that
    // step fail, as IdleTimerThatNeverStopsFailsInsteadOfHanging shows.
    if (e->is(ev::Timer) && ++ticks == 5) w.setTimer(0);  // the work is done: the window goes idle
    if (e->on("?Start") && ++starts == 2) ticksAtSecondStart = ticks;
    if (e->on("?OK")) break;
  }
  EXPECT_EQ(ticksAtSecondStart, 0);  // no time passed between two presses
  EXPECT_EQ(ticks, 5);               // "idle" ran the timer until it was turned off
  op->finish();
}

// The window never calls setTimer, so the three scripted ticks are used up without an event and
// the script moves on to ?OK.
TEST(AcceptLoop, TimersToAWindowWithoutTimerPassQuietly) {
  auto op = std::make_shared<ScriptedOperator>();
  op->timers(3).press("?OK");
  rt::OperatorScope scope(op);
  rt::Window w("Still");
  w.add(ControlKind::Button, "?OK");
  std::vector<std::string> seen;
  while (auto e = w.accept()) {
    seen.push_back(describeEvent(*e));
    if (e->on("?OK")) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "Accepted ?OK"}));
}

TEST(AcceptLoop, IdleTimerThatNeverStopsFailsInsteadOfHanging) {
  auto op = std::make_shared<ScriptedOperator>();
  op->idle();
  rt::OperatorScope scope(op);
  rt::Window w("Forever");
  // Nothing ever turns this timer off, so the idle step can never be satisfied and has to give up
  // by itself.
  w.setTimer(1);
  try {
    while (auto e = w.accept()) {
    }
    FAIL() << "the loop ended";
  } catch (const rt::ScriptFailure& e) {
    EXPECT_NE(std::string(e.what()).find("still running"), std::string::npos) << e.what();
  }
}

// One way for a script and a program to disagree. The text in expected is searched for inside the
// failure message, so it need not be the whole message.
struct FailureCase {
  const char* name;
  std::function<void(ScriptedOperator&)> script;
  // May be nullptr, which leaves the function empty; the test checks for that before calling it.
  std::function<void(rt::Window&)> program;  // runs inside the loop after OpenWindow
  const char* expected;                      // part of the failure text
};

class StrictFailures : public testing::TestWithParam<FailureCase> {};

// All cases share one window, whose controls are set up to be refused: ?Delete is disabled, ?List
// has a single row, and no control has an alerted key.
TEST_P(StrictFailures, NameWhatWasShown) {
  const auto& c = GetParam();
  auto op = std::make_shared<ScriptedOperator>();
  c.script(*op);
  rt::OperatorScope scope(op);
  rt::Window w("Vendor");
  w.add(ControlKind::Entry, "?Name");
  w.add(ControlKind::Button, "?Delete").disabled = true;
  w.add(ControlKind::List, "?List").rows.push_back(rt::ListRow{{rt::Cell{"only"}}});
  w.add(ControlKind::Button, "?OK");
  // The failure can come from accept(), from the program's own dialog or from finish(), so all
  // three are inside the try. For StepNotUsed the loop ends normally at the first ?OK and only
  // finish() notices the second press.
  try {
    while (auto e = w.accept()) {
      if (e->is(ev::OpenWindow) && c.program) c.program(w);
      if (e->on("?OK")) break;
    }
    op->finish();
    FAIL() << "no failure";
  } catch (const rt::ScriptFailure& e) {
    EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
  }
}

// Steps are numbered from 1 in the messages, so the second press in StepNotUsed is "step 2". The
// last lambda makes each case's name part of the test name, so the names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Operator, StrictFailures,
    testing::Values(
        FailureCase{"UnexpectedMessage", [](ScriptedOperator& s) { s.press("?OK"); },
                    [](rt::Window&) { rt::message("Record not found", "Vendor"); },
                    "message \"Record not found\" (caption \"Vendor\""},
        FailureCase{"MessageWithOtherText", [](ScriptedOperator& s) { s.answer("Delete this", 1); },
                    [](rt::Window&) { rt::message("Save changes?", "Update", rt::icon::Question, "&Yes|&No"); },
                    "expects a message containing \"Delete this\""},
        FailureCase{"ScriptEndsWhileWindowWaits", [](ScriptedOperator&) {}, nullptr,
                    "no step left, but window 'Vendor' waits for user input"},
        FailureCase{"DisabledButton", [](ScriptedOperator& s) { s.press("?Delete"); }, nullptr,
                    "step 1 {\"press\":\"?Delete\"}: cannot press ?Delete: it is disabled"},
        FailureCase{"NoSuchRow", [](ScriptedOperator& s) { s.select("?List", 4); }, nullptr, "?List has no row 4"},
        FailureCase{"AnswerWhenNoDialog", [](ScriptedOperator& s) { s.answer("x", 1); }, nullptr,
                    "shows no dialog"},
        FailureCase{"UnregisteredKey", [](ScriptedOperator& s) { s.key("F7", "?Name"); }, nullptr,
                    "key F7 is not registered on ?Name"},
        FailureCase{"StepNotUsed", [](ScriptedOperator& s) { s.press("?OK").press("?OK"); }, nullptr,
                    "step 2 {\"press\":\"?OK\"}: was not used"}),
    [](const testing::TestParamInfo<FailureCase>& i) { return i.param.name; });

TEST(AcceptLoop, AlertedKeysReachTheWindowWithTheirCodes) {
  auto op = std::make_shared<ScriptedOperator>();
  // key(734) names no control and arrives on ?Tree, where the step before it left the focus. The
  // click is on row 0, field 2 of the list.
  op->key("F7", "?Name").key("Ctrl+Right", "?Tree").key(734).click("MouseLeft", "?List", 0, 2).press("?OK");
  rt::OperatorScope scope(op);
  rt::Window w("Keys");
  w.add(ControlKind::Entry, "?Name");
  // This alert belongs to ?Tree alone, while those set on the window below apply to whichever
  // control has the focus.
  w.add(ControlKind::TreeList, "?Tree").alert(rt::key::CtrlRight);
  auto& list = w.add(ControlKind::List, "?List");
  list.alert(rt::key::MouseLeft);
  w.add(ControlKind::Button, "?OK");
  w.alert(rt::key::F7);
  // 0xDE is 222 and the sum is the 734 of the script, so Ctrl adds 512. Ctrl+Right follows the
  // same pattern: 551 is 512 + 39.
  w.alert(rt::key::Ctrl + 0xDE);
  std::vector<std::string> seen;
  while (auto e = w.accept()) {
    if (e->is(ev::AlertKey)) seen.push_back(e->equate + " " + std::to_string(e->keyCode));
    if (e->on("?OK")) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"?Name 118", "?Tree 551", "?Tree 734", "?List 1"}));
  // Row 0 is the header, which is why the zone is Header and not a data row.
  EXPECT_EQ(list.mouseDownRow, 0);
  EXPECT_EQ(list.mouseDownZone, rt::listzone::Header);
  EXPECT_EQ(list.mouseDownField, 2);
}

// Keys the program feeds (the keyboard navigator's Tab and Shift+Tab) move the focus through the
// controls that can take it, skipping hidden and disabled ones, and wrap around.
TEST(AcceptLoop, PressedKeysMoveTheFocus) {
  auto op = std::make_shared<ScriptedOperator>();
  op->set("?A", "x").key("Enter", "?A").press("?OK");
  rt::OperatorScope scope(op);
  rt::Window w("Navigate");
  // 254 is the slot the key is kept under, and alerts() is read back by that number at the end.
  w.add(ControlKind::Entry, "?A").alert(rt::key::Enter, 254);
  w.add(ControlKind::Prompt, "?P");
  w.add(ControlKind::Entry, "?Hidden").hidden = true;
  w.add(ControlKind::Entry, "?B");
  w.add(ControlKind::Button, "?OK");
  std::vector<std::string> seen;
  while (auto e = w.accept()) {
    seen.push_back(describeEvent(*e));
    if (e->is(ev::AlertKey) && e->keyCode == rt::key::Enter) {
      // The keys are fed while the alert is handled, and their effects arrive as later events.
      // From ?A, Tab passes the prompt and the hidden entry and reaches ?B, the first Shift+Tab
      // returns to ?A, and the second wraps round to ?OK.
      w.pressKey(rt::key::Tab);
      w.pressKey(rt::key::ShiftTab);
      w.pressKey(rt::key::ShiftTab);
    }
    // Shift+Tab brings a "Selected ?OK" first, so testing only the control would end the loop
    // before the press.
    if (e->is(ev::Accepted) && e->on("?OK")) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "Selected ?A", "Accepted ?A", "AlertKey ?A", "Selected ?B",
                                            "Selected ?A", "Selected ?OK", "Accepted ?OK"}));
  EXPECT_EQ(w.control("?A").alerts().at(254), rt::key::Enter);
}

TEST(AcceptLoop, DoubleClickDropAndTreeEvents) {
  auto op = std::make_shared<ScriptedOperator>();
  op->doubleClick("?Views", 2).drop("?Used", "?Available", 1).dropFiles("?Used", {"/tmp/a b.pdf", "/tmp/c.txt"})
      .expand("?Tree", 1).contract("?Tree", 1).press("?OK");
  rt::OperatorScope scope(op);
  rt::Window w("Fields");
  auto& views = w.add(ControlKind::List, "?Views");
  views.rows = {rt::ListRow{{rt::Cell{"One"}}}, rt::ListRow{{rt::Cell{"Two"}}}};
  auto& avail = w.add(ControlKind::List, "?Available");
  avail.rows = {rt::ListRow{{rt::Cell{"Job Number"}}}};
  // A drag is accepted where the source's dragIds and the target's dropIds share a name, here
  // "FromList1". "~FILE" in the target's list lets in files from outside, which arrive in one Drop
  // event with their paths joined by commas.
  avail.dragIds = {"FromList1"};
  auto& used = w.add(ControlKind::List, "?Used");
  used.dropIds = {"FromList1", "~FILE"};
  auto& tree = w.add(ControlKind::TreeList, "?Tree");
  tree.rows = {rt::ListRow{{rt::Cell{"General Ledger"}}, -1, 3}};
  w.add(ControlKind::Button, "?OK");
  std::vector<std::string> seen;
  while (auto e = w.accept()) {
    std::string s = describeEvent(*e);
    // The key code tells how a control was accepted: the double click gives 5, the plain press of
    // ?OK gives 1.
    if (e->is(ev::Accepted) || e->is(ev::AlertKey)) s += " key " + std::to_string(e->keyCode);
    if (e->is(ev::Drag) || e->is(ev::Drop)) s += " " + e->dragId + " '" + e->dropText + "'";
    seen.push_back(s);
    if (e->on("?OK")) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "OpenWindow", "Selected ?Views", "NewSelection ?Views", "Accepted ?Views key 5",
                      "Drag ?Available FromList1 'Job Number'", "Drop ?Used FromList1 'Job Number'",
                      "Drop ?Used ~FILE '/tmp/a b.pdf,/tmp/c.txt'", "Expanded ?Tree", "Contracted ?Tree",
                      "Accepted ?OK key 1"}));
  EXPECT_EQ(views.selected, 2);
}

TEST(AcceptLoop, AlertedDoubleClickBecomesAlertKey) {
  auto op = std::make_shared<ScriptedOperator>();
  op->select("?Views", 1).doubleClick("?Views", 1).press("?OK");
  rt::OperatorScope scope(op);
  rt::Window w("Views");
  auto& views = w.add(ControlKind::List, "?Views");
  views.rows = {rt::ListRow{{rt::Cell{"One"}}}};
  // With the double click alerted, the list reports AlertKey in place of the Accepted seen in the
  // previous test.
  views.alert(rt::key::MouseLeft2);
  w.add(ControlKind::Button, "?OK");
  std::vector<std::string> seen;
  while (auto e = w.accept()) {
    seen.push_back(describeEvent(*e));
    if (e->on("?OK")) break;
  }
  // The row is already selected: the double click adds no NewSelection.
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "Selected ?Views", "NewSelection ?Views", "AlertKey ?Views",
                                            "Accepted ?OK"}));
}

TEST(AcceptLoop, SelectByTextAndExpectSteps) {
  auto op = std::make_shared<ScriptedOperator>();
  // The row is found by its text: "Bolts" is the third, which the next step confirms. The expect
  // steps only look at the controls and bring no events to the loop.
  op->selectText("?List", "Bolts")
      .expect("?List", {{"selected", 3}, {"rows", 3}})
      .expect("?Total", {{"text", "3 rows"}, {"hidden", false}})
      .expect("?Hidden", {{"hidden", true}})
      .press("?OK");
  rt::OperatorScope scope(op);
  rt::Window w("Lines");
  auto& list = w.add(ControlKind::List, "?List");
  list.from = [] {
    std::vector<rt::ListRow> rows;
    for (const char* s : {"Nails", "Screws", "Bolts"}) rows.push_back(rt::ListRow{{rt::Cell{s}}});
    return rows;
  };
  w.add(ControlKind::String, "?Total", "3 rows");
  w.add(ControlKind::String, "?Hidden").hidden = true;
  w.add(ControlKind::Button, "?OK");
  while (auto e = w.accept())
    if (e->on("?OK")) break;
  op->finish();
}

// A list over a large source that can count its rows is drawn only when its rows are read: repainting
// while the window waits costs one count, not a row per entry; what is read is the source as it is then;
// rows set directly replace the deferred ones.
TEST(AcceptLoop, ListWithARowCountIsDrawnWhenRead) {
  std::vector<std::string> source{"Nails", "Screws"};
  int drawn = 0;
  rt::Window w("Lines");
  auto& list = w.add(ControlKind::List, "?List");
  // The lambda captures by reference, so it sees later additions to source, and drawn counts how
  // often the rows are really built.
  list.from = [&] {
    ++drawn;
    std::vector<rt::ListRow> rows;
    for (const std::string& s : source) rows.push_back(rt::ListRow{{rt::Cell{s}}});
    return rows;
  };
  list.fromCount = [&] { return source.size(); };
  // Deliberately beyond the two rows, to show that the highlight is pulled back to 2 using the
  // count alone.
  list.selected = 5;
  for (int i = 0; i < 100; ++i) w.display();
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.selected, 2) << "the highlight is kept within the rows, counted";
  source.push_back("Bolts");
  EXPECT_EQ(list.rows.size(), 3u) << "until drawn, the count is the source's";
  // Reading a row is what draws the list, once, with the three names present at that moment.
  // Asking for size() before this did not.
  ASSERT_EQ(list.rows[2].cells.at(0).text, "Bolts");
  EXPECT_EQ(drawn, 1);
  source.push_back("Washers");
  EXPECT_EQ(list.rows.size(), 3u) << "drawn rows stay as drawn until the next DISPLAY";
  // Makes the rows deferred again, so the assignment that follows has to replace a pending draw.
  // drawn staying at 1 shows that the source was not read for it.
  w.display();
  list.rows = std::vector<rt::ListRow>{rt::ListRow{{rt::Cell{"Set"}}}};
  EXPECT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(list.rows.front().cells.at(0).text, "Set");
  EXPECT_EQ(drawn, 1);
}

TEST(AcceptLoop, FailedExpectNamesTheActualValue) {
  auto op = std::make_shared<ScriptedOperator>();
  // The first accept() returns OpenWindow; the step is checked on the next one, when the window
  // waits, and fails because the entry is bound to "Actual".
  op->expect("?Name", {{"value", "Other"}});
  rt::OperatorScope scope(op);
  rt::Str<10> name = "Actual";
  rt::Window w("Expect");
  w.add(ControlKind::Entry, "?Name").use = rt::ref(name);
  try {
    while (auto e = w.accept()) {
    }
    FAIL();
  } catch (const rt::ScriptFailure& e) {
    EXPECT_NE(std::string(e.what()).find("?Name value is 'Actual'"), std::string::npos) << e.what();
  }
}

TEST(AcceptLoop, NoOperatorFailsInsteadOfWaiting) {
  rt::OperatorScope scope(nullptr);
  rt::Window w("Alone");
  EXPECT_TRUE(w.accept().has_value());  // OpenWindow needs nobody
  // With nothing pending and no operator to ask, accept() throws where it would otherwise wait
  // forever.
  EXPECT_THROW(w.accept(), rt::ScriptFailure);
}

}  // namespace

namespace {

TEST(AcceptLoop, SheetTabsAndTheControlsOnThem) {
  auto op = std::make_shared<ScriptedOperator>();
  // Choosing the tab by its title makes ?Apply reachable and ?Save unreachable, so the last step
  // must fail. It is written as a raw step, the same form that press() shows in failure messages.
  op->selectText("?Sheet", "Options").press("?Apply").step({{"press", "?Save"}});
  rt::OperatorScope scope(op);
  rt::Window w("Setup");
  auto& sheet = w.add(ControlKind::Sheet, "?Sheet");
  // Parents are given by number: the tab belongs to the sheet, and the button below belongs to the
  // tab. This chain is how a press knows which tab a control is on.
  auto& general = w.add(ControlKind::Tab, "?TabGeneral", "General", sheet.number());
  w.add(ControlKind::Button, "?Save", "&Save", general.number());
  auto& options = w.add(ControlKind::Tab, "?TabOptions", "Options", sheet.number());
  w.add(ControlKind::Button, "?Apply", "&Apply", options.number());
  std::vector<std::string> seen;
  try {
    while (auto e = w.accept()) seen.push_back(describeEvent(*e));
    FAIL();
  } catch (const rt::ScriptFailure& e) {
    EXPECT_NE(std::string(e.what()).find("cannot press ?Save: it is on tab 'General', which is not the one shown"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "Selected ?Sheet", "NewSelection ?Sheet", "Accepted ?Apply"}));
  EXPECT_EQ(sheet.selected, 2);
}

// "?SHEET" names a window's one sheet whatever the window calls it; with two sheets it names neither. A
// region is pressed as it is clicked: accepted, with the left mouse button.
TEST(AcceptLoop, OneNameForTheSheetAndRegionsPressedAsClicked) {
  auto op = std::make_shared<ScriptedOperator>();
  op->selectText("?SHEET", "Options").press("?REGION1").step({{"select", "?SHEET"}, {"row", 1}});
  rt::OperatorScope scope(op);
  rt::Window w("Setup");
  auto& sheet = w.add(ControlKind::Sheet, "?SHEET1");
  w.add(ControlKind::Tab, "?TabGeneral", "General", sheet.number());
  w.add(ControlKind::Tab, "?TabOptions", "Options", sheet.number());
  w.add(ControlKind::Region, "?REGION1");
  std::vector<std::string> seen;
  int clickKey = 0;
  try {
    while (auto e = w.accept()) {
      seen.push_back(describeEvent(*e));
      if (e->on("?REGION1")) {
        clickKey = e->keyCode;
        // Adding a second sheet while the loop runs makes "?SHEET" ambiguous. The name is looked
        // up when a step is played, so the first step found the sheet and the last one finds none.
        w.add(ControlKind::Sheet, "?Second");
      }
    }
    FAIL();
  } catch (const rt::ScriptFailure& e) {
    EXPECT_NE(std::string(e.what()).find("cannot select a row of ?SHEET: window 'Setup' has no such control"), std::string::npos) << e.what();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "Selected ?SHEET1", "NewSelection ?SHEET1", "Accepted ?REGION1"}));
  EXPECT_EQ(clickKey, rt::key::MouseLeft);
  EXPECT_EQ(sheet.selected, 2);
  EXPECT_EQ(w.find("?sheet"), nullptr);  // two sheets now: the name is no one's
  // Names are found regardless of case, and the sheet is still the same object after further
  // controls were added.
  EXPECT_EQ(w.find("?sheet1"), &sheet);
}

TEST(AcceptLoop, RightClickCarriesMouseAndSelection) {
  auto op = std::make_shared<ScriptedOperator>();
  // A raw step can carry what goes with the click: the mouse position and the selected characters
  // 2 to 4 of the entry.
  op->step({{"key", "MouseRight"}, {"control", "?Name"}, {"x", 40}, {"y", 12}, {"selection", {2, 4}}});
  rt::OperatorScope scope(op);
  rt::Window w("Edit");
  w.add(ControlKind::Entry, "?Name");
  // Without this alert the right click would be refused as a key that is not registered.
  w.alert(rt::key::MouseRight);
  while (auto e = w.accept())
    if (e->is(ev::AlertKey)) break;
  // event() still returns the last event after the loop is left, so it can be examined out here.
  EXPECT_EQ(w.event().keyCode, rt::key::MouseRight);
  EXPECT_EQ(w.mouseX(), 40);
  EXPECT_EQ(w.mouseY(), 12);
  EXPECT_EQ(w.control("?Name").selStart, 2);
  EXPECT_EQ(w.control("?Name").selEnd, 4);
  EXPECT_EQ(w.focus(), w.number("?Name"));
}

TEST(Snapshot, RowsWithColoursAndTreeLevels) {
  rt::Window w("Snap");
  auto& list = w.add(ControlKind::List, "?List");
  // The four numbers after the text come out as fg, bg, sfg and sbg. 0x8000000F does not fit a
  // signed 32-bit integer and must appear in the snapshot as the same positive number. A cell
  // without colours is written as a bare string.
  list.rows = {rt::ListRow{{rt::Cell{"odd", -1, 0x8000000F, -1, -1}}}, rt::ListRow{{rt::Cell{"even"}}}};
  auto& tree = w.add(ControlKind::TreeList, "?Tree");
  // A row with a level and an icon is written as an object that holds its cells, where a plain row
  // is just an array of them.
  tree.rows = {rt::ListRow{{rt::Cell{"Payroll"}}, -1, 3}};
  auto j = w.snapshot();
  EXPECT_EQ(j["controls"][0]["rows"][0][0], (nlohmann::json{{"text", "odd"}, {"fg", -1}, {"bg", 0x8000000F}, {"sfg", -1}, {"sbg", -1}}));
  EXPECT_EQ(j["controls"][0]["rows"][1][0], "even");
  EXPECT_EQ(j["controls"][1]["rows"][0], (nlohmann::json{{"level", -1}, {"icon", 3}, {"cells", {"Payroll"}}}));
}

}  // namespace

// Typing into a numeric or date entry reads the text through the entry's picture.
TEST(EntryPicture, TypedTextIsReadThroughThePicture) {
  struct Case {
    const char* picture;
    const char* typed;
    const char* stored;
  };
  // Separators and the currency sign are dropped on the way in: "1,234.50" is stored as 1234.50.
  // Both spellings of the date, with and without slashes, give the same number.
  const Case cases[] = {
      {"@n-14.2", "1,234.50", "1234.50"},
      {"@d2", "03/15/2020", "80066"},
      {"@d2", "03152020", "80066"},
      {"@n$-10.2", "$-12.00", "-12.00"},
  };
  for (const Case& tc : cases) {
    rt::Dec<11, 2> amount;
    rt::Long date = 0;
    rt::Window w("Entry");
    auto& e = w.add(rt::ControlKind::Entry, "?E");
    e.picture = tc.picture;
    // rfind with position 0 can match only at the start, so this is a test for the "@d" prefix.
    bool isDate = std::string(tc.picture).rfind("@d", 0) == 0;
    e.use = isDate ? rt::FieldRef(rt::TypeCode::LONG, &date) : rt::ref(amount);
    rt::UserAction set;
    set.kind = rt::UserAction::Kind::Set;
    set.control = "?E";
    set.value = tc.typed;
    w.open();
    w.accept();  // OpenWindow
    // No operator is installed here, so the action is performed directly on the window. It has to
    // be open and past OpenWindow first.
    w.perform(set);
    // eventsPending() is tested before each accept(), because without an operator an accept() with
    // nothing queued would throw. The loop runs up to Accepted, since the variable changes only
    // just before it.
    while (w.eventsPending() && !w.accept()->is(rt::ev::Accepted)) {
    }
    EXPECT_EQ(e.use.text(), tc.stored) << tc.picture << " " << tc.typed;
  }
}
