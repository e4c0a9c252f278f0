// The edit context menu: the menu by selection and clipboard, Copy, Cut and Paste on the focused control,
// the upper-case attribute, and the cases with no menu.
#include <gtest/gtest.h>

#include "tests/frame/library_state.h"
#include "kesm2/frame/edit_context_menu.h"
#include "platform/runtime/services/clipboard.h"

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
    entry->use = rt::ref(value);
    entry->pos = rt::Rect{10, 10, 100, 12};
    list = &window.add(K::List, "?List");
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
  rt::Window window{"Setup"};
  rt::Control* entry = nullptr;
  rt::Control* list = nullptr;
  rt::Str<40> value;
};

TEST_F(EditMenuWindow, PasteInsertsTheClipboardInUpperCaseIntoAnUpperCaseEntry) {
  entry->upper = true;
  value = "XYZ";
  entry->selStart = 2;
  rt::setClipboard("abc   ");
  std::shared_ptr<rt::ScriptedOperator> ran;
  EXPECT_EQ(menu("&Paste", ran), 0);
  EXPECT_EQ(ran->dialogs()[0].request.text, "~&Copy|~Cu&t|&Paste");
  EXPECT_EQ(value.clip(), "XABCYZ");
  EXPECT_EQ(entry->selStart, 5);
  EXPECT_EQ(rt::clipboard(), "abc   ");  // the clipboard itself is left as it was
}

TEST_F(EditMenuWindow, CutAndCopyPutTheSelectionOnTheClipboard) {
  value = "Hello World";
  entry->selStart = 1;
  entry->selEnd = 6;
  std::shared_ptr<rt::ScriptedOperator> ran;
  EXPECT_EQ(menu("Cu&t", ran), 0);
  EXPECT_EQ(ran->dialogs()[0].request.text, "&Copy|Cu&t|~&Paste");
  EXPECT_EQ(rt::clipboard(), "Hello");
  EXPECT_EQ(value.clip(), "World");
  EXPECT_EQ(entry->selStart, 1);
  EXPECT_EQ(entry->selEnd, 0);

  entry->selStart = 2;
  entry->selEnd = 4;
  EXPECT_EQ(menu("&Copy", ran), 0);
  EXPECT_EQ(ran->dialogs()[0].request.text, "&Copy|Cu&t|&Paste");
  EXPECT_EQ(rt::clipboard(), "orl");
  EXPECT_EQ(value.clip(), "World");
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
