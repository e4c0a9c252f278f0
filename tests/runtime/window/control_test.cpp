// Controls: type numbers, list formats, items, properties by name, key names.
#include <gtest/gtest.h>

#include "platform/runtime/core/str.h"
#include "platform/runtime/window/control.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/operator.h"
#include "platform/runtime/window/window.h"

namespace {

using rt::ControlKind;

// Runs controls two ways: as pure lookups and parsers (kinds, list formats, key names) fed from
// tables, and as live controls added to a small rt::Window and read back through the reference
// that add returns. The later tests share Choices, which binds a check box and an option to
// variables with rt::ref. A change there travels from perform or enter into the window's event
// queue and from there to the variable, so run has to empty the queue before a variable is
// checked. Refusals surface differently by route: perform throws ActionRejected, enter returns
// false.
TEST(Controls, TypeNumbersTheKeyboardNavigatorTests) {
  struct Case {
    ControlKind kind;
    int type;
  };
  // List and TreeList share type 14, so a type number cannot be turned back into one kind; code
  // that must tell the two apart has to ask for the kind itself.
  for (auto c : {Case{ControlKind::Entry, 8}, Case{ControlKind::Button, 9}, Case{ControlKind::Check, 12},
                 Case{ControlKind::List, 14}, Case{ControlKind::TreeList, 14}, Case{ControlKind::Combo, 15},
                 Case{ControlKind::Spin, 16}, Case{ControlKind::Text, 17}, Case{ControlKind::Radio, 21},
                 Case{ControlKind::DropList, 33}, Case{ControlKind::DropCombo, 34}, Case{ControlKind::Rtf, 40},
                 Case{ControlKind::String, 2}, Case{ControlKind::Prompt, 10}, Case{ControlKind::Option, 11},
                 Case{ControlKind::Group, 13}, Case{ControlKind::Tab, 38}})
    EXPECT_EQ(rt::kindInfo(c.kind).typeCode, c.type) << rt::kindInfo(c.kind).name;
  EXPECT_EQ(rt::kindByName("droplist"), ControlKind::DropList);
  // An unknown kind name gives an empty result instead of throwing, unlike an unknown property
  // name further down.
  EXPECT_FALSE(rt::kindByName("slider"));
}

TEST(Controls, ListFormatColumns) {
  // In the first column 80 is the width, L the justification, M makes it resizable and * gives it
  // colours. The header stands between tildes and the picture runs from its @ to a closing @ that
  // is dropped. The C(0) after the header does not replace the column's own L.
  auto cols = rt::parseListFormat("80L(2)|M*~Job Number~C(0)@s10@40R(2)|*~Amount[+]~C(0)@n-14.2@10L(-10)@s1@");
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[0].width, 80);
  EXPECT_EQ(cols[0].justification, 'L');
  EXPECT_TRUE(cols[0].resizable);
  EXPECT_TRUE(cols[0].colors);
  EXPECT_EQ(cols[0].header, "Job Number");
  EXPECT_EQ(cols[0].picture, "@s10");
  EXPECT_EQ(cols[1].justification, 'R');
  EXPECT_FALSE(cols[1].resizable);
  // Brackets between tildes are header text; outside them they would open a group, as in the next
  // test.
  EXPECT_EQ(cols[1].header, "Amount[+]");
  EXPECT_EQ(cols[1].picture, "@n-14.2");
  EXPECT_EQ(cols[2].width, 10);
  EXPECT_EQ(cols[2].header, "");
}

TEST(Controls, TreeFormatMakesATreeListAndGroupsFlatten) {
  rt::Window w("Tree");
  auto& tree = w.add(ControlKind::List, "?RELTREE");
  tree.setFormat("800L(2)|MIT*~Views by Accounting Module~@s200@");
  EXPECT_EQ(tree.kind(), ControlKind::TreeList);
  EXPECT_TRUE(tree.columns()[0].icon);
  // The bracketed group has a width of 80 and a header of its own but yields no column: its two
  // inner columns and the one after it make three. The #3# binds the first column to field 3.
  auto cols = rt::parseListFormat("[40L(2)#3#~A~@s4@40L(2)~B 2~@s4@](80)|M~Group 1~10L@s1@");
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[0].fieldNo, 3);
  EXPECT_EQ(cols[1].header, "B 2");
  EXPECT_EQ(cols[2].width, 10);
}

TEST(Controls, DropListItemsWithValues) {
  rt::Window w("Drop");
  auto& d = w.add(ControlKind::DropList, "?State");
  // A piece starting with # becomes the second cell of the row before it, without the #. Five
  // pieces therefore make three rows, and Other, with no such piece after it, keeps a single cell.
  d.setItems("Alabama|#AL|Alaska|#AK|Other");
  ASSERT_EQ(d.rows.size(), 3u);
  EXPECT_EQ(d.rows[1].cells[0].text, "Alaska");
  EXPECT_EQ(d.rows[1].cells[1].text, "AK");
  EXPECT_EQ(d.rows[2].cells.size(), 1u);
}

TEST(Controls, PropertiesByName) {
  rt::Window w("Props");
  rt::Str<10> value = "abc";
  auto& e = w.add(ControlKind::Entry, "?Entry", "");
  // Binding the variable is what lets PROP:Use below write through the control into value.
  e.use = rt::ref(value);
  struct Case {
    const char* prop;
    const char* set;
    const char* get;
  };
  // The cases run in order on one control. Hide is set to 1 first, so the following 0 really
  // clears it, and a cleared switch reads back as empty text, not 0. Any true spelling tried here
  // reads back as 1, and property names ignore case.
  for (auto c : {Case{"PROP:Text", "Title", "Title"}, Case{"prop:hide", "1", "1"}, Case{"PROP:Hide", "0", ""},
                 Case{"PROP:Disable", "true", "1"}, Case{"PROP:ReadOnly", "1", "1"}, Case{"PROP:Tip", "Tip", "Tip"},
                 Case{"PROP:Xpos", "34", "34"}, Case{"PROP:FontName", "Segoe UI", "Segoe UI"},
                 Case{"PROP:FontSize", "9", "9"}, Case{"PROP:SelStart", "2", "2"}, Case{"PROP:SelEnd", "4", "4"},
                 Case{"PROP:Use", "xyz", "xyz"}}) {
    rt::setProp(e, c.prop, c.set);
    EXPECT_EQ(rt::getProp(e, c.prop), c.get) << c.prop;
  }
  EXPECT_EQ(value.clip(), "xyz");
  EXPECT_EQ(rt::getProp(e, "PROP:Type"), "8");
  // The type can be read but not set: it follows from the kind the control was added with.
  EXPECT_THROW(rt::setProp(e, "PROP:Type", "9"), std::invalid_argument);
  EXPECT_THROW(rt::getProp(e, "PROP:Nothing"), std::invalid_argument);
  w.setProp("PROP:Timer", "25");
  EXPECT_EQ(w.timer(), 25);
  // A window's text is the title it was built with.
  EXPECT_EQ(w.prop("PROP:Text"), "Props");
}

TEST(Controls, AlertSlots) {
  rt::Window w("Alerts");
  auto& b = w.add(ControlKind::Button, "?B");
  b.alert(rt::key::Up, 252);
  b.alert(rt::key::Down, 253);
  // Without a slot number the key takes slot 1, although 252 and 253 are already in use: the
  // search does not continue from the highest slot.
  b.alert(rt::key::F2);
  EXPECT_EQ(b.alerts().at(1), rt::key::F2);
  EXPECT_TRUE(b.alerted(rt::key::Down));
  // An alert is taken back by its key, whatever slot it was put in.
  b.unalert(rt::key::Down);
  EXPECT_FALSE(b.alerted(rt::key::Down));
  EXPECT_THROW(w.add(ControlKind::Button, "?b"), std::invalid_argument);  // equates ignore case
}

TEST(Keys, NamesAndCodes) {
  struct Case {
    const char* name;
    int code;
  };
  // A code is the key's own number plus its modifiers: Shift adds 0x100, Ctrl 0x200 and Alt 0x400.
  // Alt+F is 1024 + 70 = 1094, and Ctrl+' is 512 + 222 = 734. ShiftKey is the key itself, 0x10, as
  // distinct from the Shift modifier.
  for (auto c : {Case{"Tab", 9}, Case{"Enter", 13}, Case{"Shift+Tab", 0x109}, Case{"Shift+Enter", 0x10D},
                 Case{"Shift+ShiftKey", 0x110}, Case{"F7", 118}, Case{"F10", 121}, Case{"Ctrl+'", 734},
                 Case{"Alt+F", 1094}, Case{"Ctrl+Right", 0x227}, Case{"Ctrl+C", 0x243}, Case{"MouseRight", 2},
                 Case{"Insert", 45}, Case{"Alt+I", 0x449}, Case{"Apps", 93}})
    EXPECT_EQ(rt::key::parse(c.name), c.code) << c.name;
  // Text that is already a number, decimal or hexadecimal, is taken as the code.
  EXPECT_EQ(rt::key::parse("734"), 734);
  EXPECT_EQ(rt::key::parse("0x110"), 0x110);
  EXPECT_FALSE(rt::key::parse("Hyper+X"));
  EXPECT_FALSE(rt::key::parse("F99"));
  EXPECT_EQ(rt::key::name(0x227), "Ctrl+Right");
  EXPECT_EQ(rt::key::name(0x109), "Shift+Tab");
  // The spelling of this name is left open; what counts is that it parses back to the same code.
  EXPECT_EQ(rt::key::parse(rt::key::name(734)), 734);
}

}  // namespace

namespace {

// A check box and an option over their variables; both read-only when the form shows its record to view.
struct Choices {
  rt::Window w{"Choices"};
  rt::Str<1> certified = "N";
  rt::Byte kind = 1;
  explicit Choices(bool readOnly) {
    rt::Control& box = w.add(ControlKind::Check, "?Certified", "Certified");
    box.use = rt::ref(certified);
    // These two texts are what the variable receives for ticked and unticked, whatever spelling
    // the user or script gave.
    box.value = "Y";
    box.falseValue = "N";
    box.readOnly = readOnly;
    rt::Control& option = w.add(ControlKind::Option, "?Kind");
    option.use = rt::ref(kind);
    option.readOnly = readOnly;
    // The option's number ties each radio button to it, so the option must be added first. The
    // value is what choosing that button stands for.
    w.add(ControlKind::Radio, "?Kind:1", "Labor", option.number()).value = "1";
    w.add(ControlKind::Radio, "?Kind:2", "Material", option.number()).value = "2";
  }
  // Hands out the events the actions queued, as the window's loop does.
  void run() {
    while (w.eventsPending()) w.accept();
  }
};

// Builds an action in one expression for the tables below. Press and Check need just the control's
// name: the value defaults to empty and on to true.
rt::UserAction action(rt::UserAction::Kind kind, std::string control, std::string value = {}, bool on = true) {
  rt::UserAction a;
  a.kind = kind;
  a.control = std::move(control);
  a.value = std::move(value);
  a.on = on;
  return a;
}

}  // namespace

// However a read-only check box or option is asked to change (a click, a script's check or set, the one
// door of the user's values), it keeps its value; a script is told why.
TEST(Controls, AReadOnlyCheckBoxOrOptionChangesByNoWay) {
  using K = rt::UserAction::Kind;
  const rt::UserAction actions[] = {
      action(K::Press, "?Certified"), action(K::Check, "?Certified"), action(K::Set, "?Certified", "Y"),
      action(K::Set, "?Certified", "1"), action(K::Press, "?Kind:2"), action(K::Set, "?Kind", "2"),
      action(K::Set, "?Kind", "Material"),
  };
  for (const rt::UserAction& a : actions) {
    // A fresh window for each action keeps one attempt from hiding or causing the result of the
    // next.
    Choices c(true);
    EXPECT_THROW(c.w.perform(a), rt::ActionRejected) << a.control << " '" << a.value << "'";
    // Emptying the queue even after a refusal matters: a change that was wrongly queued would
    // otherwise go unnoticed by the checks below.
    c.run();
    EXPECT_EQ(c.certified, "N") << a.control << " '" << a.value << "'";
    EXPECT_EQ(c.kind, 1) << a.control << " '" << a.value << "'";
  }
  Choices c(true);
  EXPECT_FALSE(c.w.enter(c.w.control("?Certified"), "Y"));
  EXPECT_FALSE(c.w.enter(c.w.control("?Kind"), "2"));
  c.run();
  EXPECT_EQ(c.certified, "N");
  EXPECT_EQ(c.kind, 1);
}

// One reading of whether a value ticks a check box, in any case: "False" or "No" never ticks it; a value
// that says neither is refused and changes nothing.
TEST(Controls, AValueTicksACheckBoxByOneReadingInAnyCase) {
  struct Case {
    const char* value;
    const char* kept;  // the box's variable after a script's set; nullptr: refused
  };
  const Case cases[] = {
      {"Y", "Y"},    {"y", "Y"},    {"1", "Y"},     {"true", "Y"},  {"True", "Y"}, {"YES", "Y"}, {"yes", "Y"},
      {"N", "N"},    {"n", "N"},    {"0", "N"},     {"false", "N"}, {"False", "N"}, {"No", "N"}, {"NO", "N"},
      {"", "N"},     {"maybe", nullptr}, {"2", nullptr}, {"x", nullptr},
  };
  for (const Case& k : cases) {
    // Starting from both states shows that an accepted value really sets the box, and that a
    // refused one keeps Y as well as N. Empty text is an accepted value: it unticks a ticked box.
    for (const bool startTicked : {false, true}) {
      Choices c(false);
      c.certified = startTicked ? "Y" : "N";
      // Copied before the attempt, since a refused value is judged against what the variable held
      // then.
      const std::string before = c.certified.clip();
      if (k.kept) {
        c.w.perform(action(rt::UserAction::Kind::Set, "?Certified", k.value));
      } else {
        EXPECT_THROW(c.w.perform(action(rt::UserAction::Kind::Set, "?Certified", k.value)), rt::ActionRejected) << k.value;
        EXPECT_FALSE(c.w.enter(c.w.control("?Certified"), k.value)) << k.value;
      }
      c.run();
      EXPECT_EQ(c.certified.clip(), k.kept ? std::string(k.kept) : before) << "'" << k.value << "'";
      if (!k.kept) continue;
      // Accepted values go through enter on a second window, because the first one already holds
      // the result and would pass even if enter did nothing.
      Choices d(false);
      d.certified = startTicked ? "Y" : "N";
      EXPECT_TRUE(d.w.enter(d.w.control("?Certified"), k.value)) << k.value;
      d.run();
      EXPECT_EQ(d.certified.clip(), k.kept) << "enter '" << k.value << "'";
    }
  }
}
