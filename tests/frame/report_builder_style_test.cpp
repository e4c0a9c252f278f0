// The report-builder style: which controls SetupWindow colours, its defaults, the formatter window's
// keys, and the text editor the kit opens.
#include <gtest/gtest.h>

#include "platform/runtime/services/threads.h"
#include "tests/frame/library_state.h"
#include "kesm2/frame/report_builder_style.h"

namespace {

using frametest::FrameTest;
using K = rt::ControlKind;
using Ops = std::vector<std::string>;

// Checks the style object that the report-builder kit calls for its windows, and the text editor
// it opens. SetupWindow runs the one-time Init on its first call, colours controls by their type
// and their parent's type, and alerts extra keys when the procedure name is the formatter
// window's. TakeEvent then reacts to those keys inside the accept loop without consuming them. The
// editor tests run the window under a script and compare the text, the response and the name
// searches it leaves behind.
TEST_F(FrameTest, SetupWindowColoursChildControlsOfOptionsGroupsAndTabs) {
  rt::Window w("Select Fields");
  w.add(K::Prompt, "?TopPrompt");                               // no parent: left alone
  int option = w.add(K::Option, "?Option").number();
  w.add(K::Radio, "?Radio", "A", option);
  w.add(K::String, "?OptionText", "", option);
  int group = w.add(K::Group, "?Group").number();
  w.add(K::Check, "?Check", "", group);
  w.add(K::Prompt, "?Prompt", "", group);
  w.add(K::Entry, "?Entry", "", group);                          // an entry is not coloured
  int sheet = w.add(K::Sheet, "?Sheet").number();
  int tab = w.add(K::Tab, "?Tab", "Fields", sheet).number();
  w.add(K::String, "?TabText", "", tab);
  w.add(K::Button, "?TabButton", "", tab);                        // nor a button
  w.add(K::Group, "?TabGroup", "", tab);
  w.add(K::Option, "?InnerOption", "", tab);
  w.add(K::Check, "?SheetCheck", "", sheet);                      // a sheet is no parent that counts
  int list = w.add(K::List, "?List").number();
  w.add(K::String, "?ListText", "", list);

  kesm2::libraryLoad();
  kesm2::ReportBuilderStyle& style = *kesm2::ReportBuilderStyleObject();
  // Removes the Construct entry left by the load, so the log starts with the first SetupWindow.
  kits::reportBuilderLog().clear();
  style.SetupWindow("SelectReportFields", w);
  style.SetupWindow("SelectReportFields", w);
  std::vector<std::string> coloured;
  for (const auto& c : w.controls())
    if (c->color != -1) {
      EXPECT_EQ(c->color, 0x80000005) << c->equate();
      coloured.push_back(c->equate());
    }
  // What counts is the parent: ?TabGroup and ?InnerOption are coloured as children of a tab, while
  // the ?Group and ?Option at the top level are not.
  EXPECT_EQ(coloured, (Ops{"?Radio", "?OptionText", "?Check", "?Prompt", "?TabText", "?TabGroup", "?InnerOption"}));
  // The defaults are set by the first call only.
  EXPECT_EQ(kits::reportBuilderLog().operations(), (Ops{"SetupWindow", "Init", "SetupWindow"}));
  EXPECT_EQ(style.INITIALIZED, 1);
  // Another procedure's name brings no key alerts.
  EXPECT_FALSE(w.alerted(1024));
}

TEST_F(FrameTest, TheFormatterWindowAlertsTheKitsKeys) {
  rt::Window w("Report Formatter");
  kesm2::ReportBuilderStyle style;
  // The keys depend on the procedure name passed here, not on the window's title.
  style.SetupWindow("FRB:ReportFormatterWindow", w);
  EXPECT_TRUE(w.alerted(1024));
  EXPECT_TRUE(w.alerted(121));
}

TEST_F(FrameTest, InitFillsTheKitsColoursAndImages) {
  kesm2::ReportBuilderStyle style;
  rt::Window w("Plain");
  // Init is never called directly; the first SetupWindow sets the defaults, for a window of any
  // name.
  style.SetupWindow("SomeWindow", w);
  EXPECT_EQ(style.ENTRYCONTROLSCOLOR, 0xFFFFF0);
  EXPECT_EQ(style.LISTCONTROLSCOLOR, 0xFFF0F0);
  EXPECT_EQ(style.APPFRAMEBACKIMAGE, "~FRBmainback.gif");
  EXPECT_EQ(style.OTHERWINBACKIMAGE, "~FRBwinback.gif");
  EXPECT_EQ(style.INITIALIZED, 1);
}

// The formatter window's Alt and F10, on the main thread and on a started one: what reaches the window.
std::vector<int> keysReaching(bool onMainThread) {
  std::vector<int> seen;
  auto body = [&seen] {
    kesm2::ReportBuilderStyle style;
    rt::Window w("Report Formatter");
    style.SetupWindow("FRB:ReportFormatterWindow", w);
    // Stands in for a menu's hot key: 1024 plus 70 for 'F' gives 1094.
    w.alert(rt::key::Alt + 'F');
    w.open();
    while (auto e = w.accept()) {
      if (e->is(rt::ev::AlertKey)) {
        seen.push_back(e->keyCode);
        // 0 leaves the key to the window. It is recorded before this call, so a key that the style
        // sends on comes after the one that caused it.
        EXPECT_EQ(style.TakeEvent("FRB:ReportFormatterWindow"), 0);
      }
    }
  };
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->key(1024).key(121).close();
  rt::OperatorScope scope(op);
  if (onMainThread) body();
  else {
    rt::start(body);
    // The body writes to seen by reference, so the thread must end before the vector is returned.
    rt::joinThreads();
  }
  return seen;
}

TEST_F(FrameTest, OnTheMainThreadAltAloneReachesTheMenuThroughF10) {
  // On the main thread Alt (1024) brings F10 (121), and that brings Alt+F (1094); the scripted F10
  // then brings 1094 once more. On a started thread nothing is sent on, so only the two scripted
  // keys appear.
  EXPECT_EQ(keysReaching(true), (std::vector<int>{1024, 121, 1094, 121, 1094}));
  EXPECT_EQ(keysReaching(false), (std::vector<int>{1024, 121}));
}

struct EditorCase {
  const char* text;
  int tab;  // 1 "Plain text", 2 "Rich Text"
};

TEST_F(FrameTest, TheTextEditorOpensOnTheTabTheTextCallsFor) {
  kesm2::libraryLoad();
  // Rich text is recognised by a lower-case "{\rtf" at the start. Capitals or a shorter "{\rt"
  // count as plain text.
  const EditorCase cases[] = {{"{\\rtf1 Hello}", 2}, {"{\\RTF1 Hello}", 1}, {"", 1}, {"Plain words", 1}, {"{\\rt", 1}};
  for (const EditorCase& c : cases) {
    kits::CDesktop desktop;
    std::string text = c.text;
    run([&](rt::ScriptedOperator& s) {
      s.expectWindow("Edit text").expect("?Sheet", {{"selected", c.tab}}).press("?Close");
    }, [&] { kesm2::FRBEditText(text, desktop); });
    // Opening and closing without an edit must not alter the text.
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(FrameTest, TheTextEditorLeavesTheEditInTheTextAndSearchesNamesFromTheShownControl) {
  kesm2::libraryLoad();
  kits::CDesktop desktop;
  std::string text = "Old text";
  abc::GLOBALREQUEST = 0;
  run([](rt::ScriptedOperator& s) {
    s.set("?PlainText", "New text").press("?NameSearch").select("?Sheet", 2).set("?RichText", "{\\rtf1 x}")
        .press("?NameSearch").press("?Close");
  }, [&] { kits::FRB::PROCEDITTEXT(text, desktop); });
  // Both controls edit the same string, so the rich text, set last, replaces the plain edit.
  EXPECT_EQ(text, "{\\rtf1 x}");
  EXPECT_EQ(abc::GLOBALRESPONSE, abc::RequestCompleted);
  // Each search takes the content of the control on the selected tab, with 3 for the plain text
  // and 5 for the rich one.
  EXPECT_EQ(desktop.searches, (std::vector<kits::CDesktop::NameSearch>{{"New text", 3}, {"{\\rtf1 x}", 5}}));
  abc::GLOBALREQUEST = 4;
  run([](rt::ScriptedOperator& s) { s.press("?Close"); }, [&] { kesm2::FRBEditText(text, desktop); });
  // With request 4 and nothing edited, the same close button gives a cancelled response.
  EXPECT_EQ(abc::GLOBALRESPONSE, abc::RequestCancelled);
}

TEST_F(FrameTest, ThePlainTextTakesTheFontOfTheObjectEdited) {
  kits::CDesktop desktop;
  // The last of the five font values has no place in the four-part result.
  desktop.TextObject.font = {"Arial", 10, 255, 700, 0};
  desktop.Band.font = {"Courier New", 12, 0, 400, 0};
  desktop.EditedKind = 1;
  EXPECT_EQ(kesm2::EditedObjectFont(desktop), (rt::TextFont{"Arial", 10, 255, 700}));
  desktop.EditedKind = 2;
  EXPECT_EQ(kesm2::EditedObjectFont(desktop), (rt::TextFont{"Courier New", 12, 0, 400}));
  desktop.EditedKind = 0;
  // With neither kind being edited there is no font at all, instead of a default one.
  EXPECT_EQ(kesm2::EditedObjectFont(desktop), std::nullopt);
}

}  // namespace
