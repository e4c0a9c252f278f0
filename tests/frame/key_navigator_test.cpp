// The keyboard navigator: keys registered by control type, Enter and arrows turned into Tab and
// Shift+Tab, excluded controls, and its use by the window procedures that switch it on.
#include <gtest/gtest.h>

#include <map>

#include "tests/frame/library_state.h"
#include "kesm2/frame/key_navigator.h"
#include "platform/kesdata/globals.h"

namespace {

using frametest::FrameTest;
using K = rt::ControlKind;
using Slots = std::map<int, int>;  // slot -> key
namespace key = rt::key;

// Checks the navigator from key registration up to its use by a window manager. A window is filled
// with controls, exclusions are given to the navigator, and Init then alerts its keys on the
// remaining controls, in slots chosen by control type. After that the accept loop offers each
// event to TakeEvent before the window's own code, and a nonzero answer means the navigator has
// consumed it. The first test reads the slots directly, the middle ones watch which events are
// left for the window, and the last lets the manager's Init do the initialising.
TEST(KeyNavigator, RegistersItsKeysByControlTypeInSlots251To255) {
  rt::Window w("Options");
  struct Case {
    K kind;
    const char* equate;
    // Tells the two Text and the two Rtf rows apart: multi-line ones get Enter alone in slot 254,
    // single-line ones get the same three keys as an entry.
    bool singleLine;
    Slots slots;
  };
  // The slot of a key depends on the control type, so it can't be taken from the key: Enter is in
  // 254 on an entry, 251 on a check box, 253 on a list and 255 on a combo.
  const std::vector<Case> cases{
      {K::Entry, "?Entry", false, {{253, key::Down}, {254, key::Enter}, {255, key::Up}}},
      {K::Button, "?Button", false, {{252, key::Up}, {253, key::Down}, {254, key::Right}, {255, key::Left}}},
      {K::Check, "?Check", false,
       {{251, key::Enter}, {252, key::Up}, {253, key::Down}, {254, key::Right}, {255, key::Left}}},
      {K::Radio, "?Radio", false, {{251, key::Enter}}},
      {K::List, "?List", false, {{253, key::Enter}, {254, key::Right}, {255, key::Left}}},
      {K::TreeList, "?Tree", false, {{253, key::Enter}, {254, key::Right}, {255, key::Left}}},
      {K::DropList, "?DropList", false, {{253, key::Enter}, {254, key::Right}, {255, key::Left}}},
      {K::Combo, "?Combo", false, {{255, key::Enter}}},
      {K::DropCombo, "?DropCombo", false, {{255, key::Enter}}},
      {K::Spin, "?Spin", false, {{254, key::Enter}}},
      {K::Text, "?Text", false, {{254, key::Enter}}},
      {K::Text, "?TextSingle", true, {{253, key::Down}, {254, key::Enter}, {255, key::Up}}},
      {K::Rtf, "?Rtf", false, {{254, key::Enter}}},
      {K::Rtf, "?RtfSingle", true, {{253, key::Down}, {254, key::Enter}, {255, key::Up}}},
      {K::Prompt, "?Prompt", false, {}},
      {K::Sheet, "?Sheet", false, {}},
      {K::Entry, "?Excluded", false, {}},
  };
  for (const Case& c : cases) w.add(c.kind, c.equate).singleLine = c.singleLine;
  kesm2::KeyNavigator nav;
  int excluded = w.number("?Excluded");
  nav.AddExcludedControl(excluded);
  nav.AddExcludedControl(3);
  nav.AddExcludedControl(excluded);  // twice: one entry
  // 3 was added second yet stands first, so the list does not keep the order of the calls.
  EXPECT_EQ(nav.ExcludedControl, (std::vector<rt::UShort>{3, static_cast<rt::UShort>(excluded)}));
  EXPECT_EQ(nav.Inited, 0);
  nav.Init(w);
  EXPECT_EQ(nav.Inited, 1);
  for (const Case& c : cases) {
    // Number 3 was excluded as well, so the control that holds it must have no keys, whatever its
    // row says.
    Slots expected = w.number(c.equate) == 3 ? Slots{} : c.slots;
    // Comparing the whole map also catches a key registered in a slot too many.
    EXPECT_EQ(w.control(c.equate).alerts(), expected) << c.equate;
  }
}

// A window procedure with an active navigator: events go to the navigator first; what it does not take
// is recorded.
std::vector<std::string> runNavigatedWindow(rt::ScriptedOperator& op) {
  rt::Window w("Setup");
  for (const char* e : {"?E1", "?E2"}) w.add(K::Entry, e);
  w.add(K::Button, "?B", "&Apply");
  w.add(K::Text, "?T");
  w.add(K::Text, "?TS").singleLine = true;
  w.add(K::Entry, "?X");
  kesm2::KeyNavigator nav;
  nav.AddExcludedControl(w.number("?X"));
  w.control("?X").alert(key::Enter);  // the window keeps Enter on ?X for itself
  nav.Init(w);
  w.select("?E1");
  std::vector<std::string> seen;
  // The operator belongs to the caller, so the shared pointer gets a deleter that does nothing;
  // the default one would delete an object it does not own.
  rt::OperatorScope scope(std::shared_ptr<rt::Operator>(&op, [](rt::Operator*) {}));
  while (auto e = w.accept()) {
    // A consumed event is left out of the record, which is why Enter on ?E1 shows up only as the
    // selection of ?E2.
    if (nav.TakeEvent()) continue;
    if (e->control) seen.push_back(rt::eventName(e->code) + " " + e->equate);
  }
  return seen;
}

TEST(KeyNavigator, EnterAndArrowsMoveTheFocusAsTabAndShiftTab) {
  rt::ScriptedOperator op;
  op.key("Enter", "?E1")   // next control
      .key("Up", "?E2")    // previous
      .key("Down", "?E1")  // next
      .key("Left", "?B")   // previous from a button
      .key("Enter", "?B")  // not registered on a button: pressed as usual
      .key("Enter", "?T")  // multi-line text: the focus stays
      .key("Enter", "?TS") // single-line text: next control
      .key("Enter", "?X")  // excluded: the window gets its own key
      .close();
  std::vector<std::string> seen = runNavigatedWindow(op);
  op.finish();
  // Enter, Up and Down give ?E2, ?E1, ?E2. Left is aimed at ?B, so ?B is selected first and ?E2
  // follows. Enter on ?B selects and accepts it, ?T is selected and keeps the focus, and ?TS
  // passes it on to ?X, whose own Enter arrives as AlertKey.
  EXPECT_EQ(seen, (std::vector<std::string>{"Selected ?E1", "Selected ?E2", "Selected ?E1", "Selected ?E2",
                                            "Selected ?B", "Selected ?E2", "Selected ?B", "Accepted ?B",
                                            "Selected ?T", "Selected ?TS", "Selected ?X",
                                            "AlertKey ?X"}));
}

// The Enter alert here is the window's own, so a navigator without Init must answer 0 and leave it
// to the loop, and must put no keys on ?E2.
TEST(KeyNavigator, ANavigatorNeverInitialisedHandlesNothing) {
  rt::Window w("Plain");
  w.add(K::Entry, "?E1").alert(key::Enter);
  w.add(K::Entry, "?E2");
  kesm2::KeyNavigator nav;
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->key("Enter", "?E1").close();
  rt::OperatorScope scope(op);
  int alerts = 0;
  while (auto e = w.accept()) {
    EXPECT_EQ(nav.TakeEvent(), 0);
    alerts += e->is(rt::ev::AlertKey);
  }
  EXPECT_EQ(alerts, 1);
  EXPECT_TRUE(w.control("?E2").alerts().empty());
}

TEST_F(FrameTest, WindowProceduresThatUseTheNavigatorInitialiseItAtTheEndOfTheirInit) {
  EXPECT_TRUE(kesm2::navigatorActive("SetupOptionsGL"));
  EXPECT_TRUE(kesm2::navigatorActive("UpdateCRLimits"));
  EXPECT_TRUE(kesm2::navigatorActive("ForceJCDefaults"));
  EXPECT_FALSE(kesm2::navigatorActive("BrowseColvane"));
  // The procedure name is matched with its case.
  EXPECT_FALSE(kesm2::navigatorActive("setupoptionsgl"));

  for (const char* procedure : {"SetupOptionsGL", "BrowseColvane"}) {
    rt::Window w(procedure);
    w.add(K::Entry, "?E1");
    w.add(K::Entry, "?E2");
    abc::WindowManager manager(w, procedure);
    kesm2::NavigatorComponent navigator(manager);
    // The exclusion has to be in place before manager.Init, since that call is what makes the
    // component register the keys.
    navigator.Navigator().AddExcludedControl(2);
    manager.Init();
    bool active = kesm2::navigatorActive(procedure);
    EXPECT_EQ(navigator.Active(), active);
    // Three is the count for an entry: Down, Enter and Up.
    EXPECT_EQ(w.control("?E1").alerts().size(), active ? 3u : 0u) << procedure;
    EXPECT_TRUE(w.control("?E2").alerts().empty());
    manager.Kill();
  }
}

}  // namespace
