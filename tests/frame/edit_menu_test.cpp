// The edit context menu: the menu by selection and clipboard, Copy, Cut and Paste on the focused control,
// the upper-case attribute, and the cases with no menu.
#include <gtest/gtest.h>

#include "tests/frame/library_state.h"
#include "kesm2/frame/edit_context_menu.h"
#include "platform/runtime/services/clipboard.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/window/keys.h"

namespace {

using frametest::FrameTest;
using K = rt::ControlKind;

TEST(EditMenu, MenuTextFollowsSelectionAndClipboard) {
  EXPECT_EQ(kesm2::editMenuText(5, "x"), "&Copy|Cu&t|&Paste");
  EXPECT_EQ(kesm2::editMenuText(5, ""), "&Copy|Cu&t|~&Paste");
  EXPECT_EQ(kesm2::editMenuText(0, "x"), "~&Copy|~Cu&t|&Paste");
  EXPECT_EQ(kesm2::editMenuText(0, ""), "");
  EXPECT_EQ(kesm2::EditContextMenu(), -1);  // no window, no focus
}

TEST(EditMenu, CutAndPasteTextAlgebra) {
  struct Case {
    const char* name;
    bool paste;
    const char* text;
    int start, end;
    const char* clipboard;
    const char* result;
    int caret;
  };
  for (const Case& c : {
           Case{"cut middle", false, "Hello World", 3, 5, "", "He World", 3},
           Case{"cut from first", false, "Hello World", 1, 6, "", "World", 1},
           Case{"cut to end", false, "Hello World", 6, 11, "", "Hello", 6},
           Case{"cut start 0", false, "Hello", 0, 2, "", "llo", 0},
           Case{"paste over selection", true, "Hello World", 7, 11, "There", "Hello There", 12},
           Case{"paste at caret", true, "Hello World", 6, 0, ",", "Hello, World", 7},
           Case{"paste at start", true, "World", 1, 0, "Hi ", "Hi World", 3},
           Case{"paste at end", true, "Job", 4, 0, "s", "Jobs", 5},
           Case{"paste at 0", true, "Job", 0, 0, "A", "AJob", 1},
           Case{"paste characters", true, "Café", 4, 4, "é", "Café", 5},
       }) {
    kesm2::EditResult r = c.paste ? kesm2::pasteText(c.text, c.start, c.end, c.clipboard)
                                  : kesm2::cutText(c.text, c.start, c.end);
    EXPECT_EQ(r.text, c.result) << c.name;
    EXPECT_EQ(r.caret, c.caret) << c.name;
  }
}

class EditMenuWindow : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    entry = &window.add(K::Entry, "?Name");
    entry->picture = "@s40";
    entry->use = rt::ref(value);
    entry->pos = rt::Rect{10, 10, 100, 12};
    list = &window.add(K::List, "?List");
    rate = &window.add(K::Entry, "?Rate");
    rate->picture = "@n6.2";
    rate->use = rt::ref(percent);
    rate->name = "Labor Burden Percent";
    rate->pos = rt::Rect{10, 30, 100, 12};
    window.add(K::Button, "?OK");
    window.alert(rt::key::MouseRight);
    window.open();
    window.setMouse(50, 15);
    window.select("?Name");
  }
  void TearDown() override {
    window.close();
    rt::setClipboard("");
    FrameTest::TearDown();
  }
  rt::Long menu(const nlohmann::json& item, std::shared_ptr<rt::ScriptedOperator>& ran) {
    rt::Long result = 0;
    ran = run([&](rt::ScriptedOperator& s) { s.menu(item); }, [&] { result = kesm2::EditContextMenu(); });
    return result;
  }
  // The window as the windows that offer the menu run it, until OK: a right click calls the menu.
  std::shared_ptr<rt::ScriptedOperator> runWindow(const std::function<void(rt::ScriptedOperator&)>& script) {
    return run(
        [&](rt::ScriptedOperator& s) {
          script(s);
          s.press("?OK");
        },
        [&] {
          while (auto ev = window.accept()) {
            if (ev->is(rt::ev::AlertKey) && ev->keyCode == rt::key::MouseRight) results.push_back(kesm2::EditContextMenu());
            if (ev->is(rt::ev::Accepted) && !ev->on("?OK")) accepted.push_back(ev->equate);
            // Selected again while the text it refused stands there, to be mended.
            if (ev->is(rt::ev::Selected) && window.control(ev->control).refusal()) reselected.push_back(ev->equate);
            if (ev->is(rt::ev::Accepted) && ev->on("?OK")) break;
          }
        });
  }
  // A right click on an entry whose selection runs from `start` to `end` (0: none, the caret at `start`).
  static void rightClick(rt::ScriptedOperator& s, const char* equate, int start, int end) {
    const int y = std::string_view(equate) == "?Rate" ? 35 : 15;
    s.step({{"key", "MouseRight"}, {"control", equate}, {"x", 50}, {"y", y}, {"selection", {start, end}}});
  }
  rt::Window window{"Setup"};
  rt::Control* entry = nullptr;
  rt::Control* list = nullptr;
  rt::Control* rate = nullptr;
  rt::Str<40> value;
  rt::Dec<5, 2> percent = rt::Decimal::parse("12.50").value();  // a DECIMAL(5,2), as Labor Burden Percent
  std::vector<rt::Long> results;
  std::vector<std::string> accepted;
  std::vector<std::string> reselected;
};

TEST_F(EditMenuWindow, PasteInsertsTheClipboardInUpperCaseIntoAnUpperCaseEntry) {
  entry->upper = true;
  value = "XYZ";
  rt::setClipboard("abc   ");
  auto ran = runWindow([](rt::ScriptedOperator& s) {
    rightClick(s, "?Name", 2, 0);
    s.menu("&Paste");
  });
  EXPECT_EQ(results, std::vector<rt::Long>{0});
  EXPECT_EQ(ran->dialogs()[0].request.text, "~&Copy|~Cu&t|&Paste");
  EXPECT_EQ(value.clip(), "XABCYZ");
  EXPECT_EQ(entry->selStart, 5);
  EXPECT_EQ(rt::clipboard(), "abc   ");  // the clipboard itself is left as it was
}

TEST_F(EditMenuWindow, CutAndCopyPutTheSelectionOnTheClipboard) {
  value = "Hello World";
  auto ran = runWindow([](rt::ScriptedOperator& s) {
    rightClick(s, "?Name", 1, 6);
    s.menu("Cu&t");
  });
  EXPECT_EQ(ran->dialogs()[0].request.text, "&Copy|Cu&t|~&Paste");
  EXPECT_EQ(rt::clipboard(), "Hello");
  EXPECT_EQ(value.clip(), "World");
  EXPECT_EQ(entry->selStart, 1);
  EXPECT_EQ(entry->selEnd, 0);

  window.select("?Name", 0);
  entry->selStart = 2;
  entry->selEnd = 4;
  EXPECT_EQ(menu("&Copy", ran), 0);
  EXPECT_EQ(ran->dialogs()[0].request.text, "&Copy|Cu&t|&Paste");
  EXPECT_EQ(rt::clipboard(), "orl");
  EXPECT_EQ(value.clip(), "World");
}

// What Paste or Cut leaves in an entry is the user's: the entry's rule takes it, or refuses it with its
// message, the entry selected again and nothing stored. A text taken changes the value in place: the window
// never sees the entry accepted for it (accepting it stays the user's).
TEST_F(EditMenuWindow, PasteAndCutPassTheEntrysRule) {
  struct Case {
    const char* what;
    const char* equate;
    const char* clipboard;  // pasted over the whole text; nullptr: the selection is cut
    int start, end;
    const char* refusal;  // a part of the message, or nullptr when taken
    const char* kept;     // what the entry's variable then holds
    const char* shown;    // what the entry shows
  };
  const Case cases[] = {
      {"letters into a number", "?Rate", "abc", 1, 5,
       "The value of Labor Burden Percent must be a number between 0 and 999.99 with at most 2 decimal places.", "12.50",
       "abc"},
      {"a decimal comma", "?Rate", "12,5", 1, 5, "Labor Burden Percent must be a number", "12.50", "12,5"},
      {"a number too long for the field", "?Rate", "12345670.10", 1, 5, "must be between 0 and 999.99", "12.50",
       "12345670.10"},
      {"a number it holds", "?Rate", "7.5", 1, 5, nullptr, "7.50", "7.50"},
      {"the point cut out of a number", "?Rate", nullptr, 3, 3, "must be between 0 and 999.99", "12.50", "1250"},
      {"a character outside the code page", "?Name", "Boss \xF0\x9F\x91\xB7", 1, 4, "Name cannot keep the character",
       "Acme", "Boss \xF0\x9F\x91\xB7"},
      {"letters of the code page", "?Name", "M\xC3\xBCller & S\xC3\xB8n", 1, 4, nullptr, "M\xC3\xBCller & S\xC3\xB8n",
       "M\xC3\xBCller & S\xC3\xB8n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    value = "Acme";
    percent = rt::Decimal::parse("12.50").value();
    entry->refused.reset();  // each case starts from a text the entry took
    rate->refused.reset();
    results.clear();
    accepted.clear();
    reselected.clear();
    rt::setClipboard(c.clipboard ? c.clipboard : "");
    auto ran = runWindow([&](rt::ScriptedOperator& s) {
      rightClick(s, c.equate, c.start, c.end);
      s.menu(c.clipboard ? "&Paste" : "Cu&t");
      if (c.refusal) s.answer(c.refusal, 1);
      s.expect(c.equate, {{"text", c.shown}});
    });
    EXPECT_EQ(results, std::vector<rt::Long>{0});
    const rt::Control& typed = window.control(c.equate);
    EXPECT_EQ(rt::clipView(typed.use.text()), c.kept);
    EXPECT_TRUE(accepted.empty()) << ::testing::PrintToString(accepted);
    if (c.refusal) EXPECT_EQ(reselected, std::vector<std::string>{c.equate});
    else EXPECT_TRUE(reselected.empty()) << ::testing::PrintToString(reselected);
  }
}

TEST_F(EditMenuWindow, NoMenuWhenThereIsNothingToOfferOrTheClickIsNotOnTheControl) {
  value = "Hello";
  auto none = [&](const char* why) {
    SCOPED_TRACE(why);
    rt::Long result = 99;
    run([](rt::ScriptedOperator&) {}, [&] { result = kesm2::EditContextMenu(); });
    return result;
  };
  EXPECT_EQ(none("no selection, empty clipboard"), -1);
  rt::setClipboard("x");
  window.setMouse(111, 15);
  EXPECT_EQ(none("mouse outside"), -1);
  window.setMouse(110, 22);  // the edges belong to the control: the menu is offered
  std::shared_ptr<rt::ScriptedOperator> ran;
  EXPECT_EQ(menu(nullptr, ran), -1);  // dismissed: nothing changes
  EXPECT_EQ(value.clip(), "Hello");
  window.select("?List", 0);
  EXPECT_EQ(none("a list has the focus"), 0);
}

}  // namespace
