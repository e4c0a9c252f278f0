// A click of a spin box's buttons (Up or Down) steps its number and hands the result to the entry rule, as
// a typed value: a step the rule takes is stored just before the spin's NewSelection; one it refuses
// (a date outside the dates a ledger holds, a number its type cannot hold) gives the rule's message, the
// spin selected again, and nothing stored. A blank date spin's first click gives today.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"

namespace {

using rt::ControlKind;

constexpr rt::Date kToday = 80066;  // 15 March 2020
const rt::Date kFirstDay = rt::date(1, 1, 1900);
const rt::Date kLastDay = rt::date(12, 31, 2199);

struct Spins {
  rt::Window w{"Spins"};
  rt::Long day = 0;      // a date spin, as the filter element editor's
  rt::Byte copies = 1;   // within the window's range, 1 to 10
  rt::Byte count = 0;    // no range of its own: its type's
  rt::Dec<5, 2> rate;    // a number with decimals

  Spins() {
    spin("?Day", "@d1b", rt::ref(day));
    rt::Control& c = spin("?Copies", "@n3", rt::ref(copies));
    c.rangeLow = 1;
    c.rangeHigh = 10;
    spin("?Count", "@n3", rt::ref(count));
    spin("?Rate", "@n6.2", rt::ref(rate));
    w.add(ControlKind::Button, "?OK", "OK");
  }
  rt::Control& spin(const char* equate, const char* picture, rt::FieldRef use) {
    w.add(ControlKind::Prompt, std::string(equate) + ":Prompt", equate + 1);
    rt::Control& c = w.add(ControlKind::Spin, equate);
    c.picture = picture;
    c.use = use;
    return c;
  }
};

struct ClockScope {
  ClockScope() { rt::setTestClock(kToday, 1); }
  ~ClockScope() { rt::clearTestClock(); }
};

TEST(SpinClick, StepsWithinWhatTheEntryRuleTakes) {
  struct Case {
    const char* spin;
    std::string start;  // the variable's value before the click
    const char* key;
    std::string stored;              // what the variable then holds
    const char* refusal = nullptr;   // or the caption of the rule's refusal, nothing stored
    const char* typed = nullptr;     // a text typed and refused before the click, standing in the spin
  };
  const Case cases[] = {
      // A blank date has no day to step from: either button gives today, never a day of 1800.
      {"?Day", "0", "Up", std::to_string(kToday)},
      {"?Day", "0", "Down", std::to_string(kToday)},
      {"?Day", "80066", "Up", "80067"},
      {"?Day", "80066", "Down", "80065"},
      // A date steps only within the dates the rule takes, 1 January 1900 to 31 December 2199.
      {"?Day", std::to_string(kLastDay), "Up", std::to_string(kLastDay), "Invalid Date"},
      {"?Day", std::to_string(kFirstDay), "Down", std::to_string(kFirstDay), "Invalid Date"},
      // A date the picture cannot read stands refused: the click steps from the date held.
      {"?Day", "80066", "Up", "80067", nullptr, "133120"},
      // The window's range holds the spin at its ends.
      {"?Copies", "10", "Up", "10"},
      {"?Copies", "1", "Down", "1"},
      {"?Copies", "5", "Up", "6"},
      // A number refused by the range stands: the click steps from it, back into the range.
      {"?Copies", "4", "Down", "10", nullptr, "11"},
      // Without a range of its own, the variable's type is the end: a BYTE never wraps.
      {"?Count", "255", "Up", "255", "Range Error"},
      {"?Count", "0", "Down", "0", "Range Error"},
      {"?Count", "7", "Up", "8"},
      // A number with decimals keeps them.
      {"?Rate", "2.5", "Up", "3.5"},
      {"?Rate", "2.5", "Down", "1.5"},
  };
  ClockScope clock;
  for (const Case& c : cases) {
    const std::string where = std::string(c.spin) + " at " + c.start + " " + c.key + (c.typed ? std::string(" over typed ") + c.typed : "");
    Spins s;
    rt::Control& spin = s.w.control(c.spin);
    spin.use.setByProgram(c.start);
    auto op = std::make_shared<rt::ScriptedOperator>();
    if (c.typed) op->set(c.spin, c.typed).answer("", 1);
    op->key(c.key, c.spin);
    if (c.refusal) op->answer("", 1);
    op->press("?OK");
    int newSelections = 0, selected = 0;
    {
      rt::OperatorScope scope(op);
      try {
        while (auto e = s.w.accept()) {
          if (e->is(rt::ev::NewSelection) && e->on(c.spin)) ++newSelections;
          if (e->is(rt::ev::Selected) && e->on(c.spin)) ++selected;
          if (e->is(rt::ev::Accepted) && e->on("?OK")) break;
        }
        op->finish();
      } catch (const rt::ScriptFailure& failure) {
        ADD_FAILURE() << where << ": " << failure.what();
        continue;
      }
    }
    EXPECT_TRUE(spin.use.number() == *rt::Decimal::parse(c.stored)) << where << ": holds " << spin.use.number().toString();
    const std::size_t typedDialogs = c.typed ? 1 : 0;
    if (c.refusal) {
      ASSERT_EQ(op->dialogs().size(), typedDialogs + 1) << where;
      EXPECT_EQ(op->dialogs().back().request.caption, c.refusal) << where << ": " << op->dialogs().back().request.text;
      EXPECT_EQ(newSelections, 0) << where;
      EXPECT_GE(selected, 1) << where;  // selected again
    } else {
      EXPECT_EQ(op->dialogs().size(), typedDialogs) << where;
      EXPECT_EQ(newSelections, 1) << where;
      EXPECT_EQ(spin.refusal(), nullptr) << where;  // the refused text gives way to the step
    }
  }
}

}  // namespace
