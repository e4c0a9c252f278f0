// The clipboard copy of a view: the text byte for byte against a fixture (pictures per slot, no totals
// row), the question before a long copy, and the refusal of a text longer than the clipboard takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kesm2/colvane/engine/result_outputs.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/services/clipboard.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/scripted.h"
#include "tests/colvane/view_fixture/view_fixture.h"

namespace kesm2::testing {
namespace {

std::string fixture(const std::string& name) {
  const char* source = std::getenv("KESM2_SOURCE");
  std::ifstream in(std::string(source ? source : ".") + "/tests/colvane/commands/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Clipboard : public ViewFixture {
 protected:
  void TearDown() override {
    rt::unregisterExport("EXPORTSETTINGS@F");
    ViewFixture::TearDown();
  }
};

TEST_F(Clipboard, ViewTextMatchesTheFixtureByteForByte) {
  const rt::ULong id = addView({}, kOutputColumns);
  rt::setClipboard("before");
  run([](rt::ScriptedOperator& s) { s.idle().key(rt::key::CtrlC).press("?CANCEL"); }, [&] { openView(id); });
  EXPECT_EQ(rt::clipboard(), fixture("clipboard_view.txt"));
}

TEST_F(Clipboard, EmptyViewCopiesTheTitleLine) {
  ViewHeader header;
  header.filter = "{Cost Category} = 'none'";
  const rt::ULong id = addView(header, {{"Category", "Cost Category", "@s10"}, {"Short", "Description", "@s5"}});
  run([](rt::ScriptedOperator& s) { s.idle().press("?COPYTOCLIPBOARD").press("?CANCEL"); }, [&] { openView(id); });
  EXPECT_EQ(rt::clipboard(), "Category\tShort\r\n");
}

TEST_F(Clipboard, MoreThanFiveHundredRowsAskFirstCountingTheTotalsRow) {
  addNumberedCategories(494);  // 499 categories and the totals row: 500 rows
  const rt::ULong id = addView({}, kColumns);
  int exports = 0;
  rt::registerExport("EXPORTSETTINGS@F", [&exports] { ++exports; });
  rt::setClipboard("before");
  run([](rt::ScriptedOperator& s) { s.idle().press("?COPYTOCLIPBOARD").press("?CANCEL"); }, [&] { openView(id); });
  EXPECT_NE(rt::clipboard(), "before");
  addCategories({{"Z9", "Zulu", "Day"}});  // 501 rows
  struct Case {
    const char* button;
    bool copied;
    int exports;
  };
  for (const Case& c : {Case{"Cancel", false, 0}, Case{"&Export", false, 1}, Case{"&Continue", true, 1}}) {
    SCOPED_TRACE(c.button);
    rt::setClipboard("before");
    auto ran = run(
        [&c](rt::ScriptedOperator& s) {
          s.idle().press("?COPYTOCLIPBOARD").answer("lengthy process", c.button).press("?CANCEL");
        },
        [&] { openView(id); });
    const auto& question = ran->dialogs().at(0).request;
    EXPECT_EQ(question.caption, "Export Instead?");
    EXPECT_EQ(question.text,
              "Copying the contents of the View to the Clipboard will be a lengthy process.||You may prefer to export the "
              "data to a text file.");
    EXPECT_EQ(question.icon, rt::icon::Question);
    EXPECT_EQ(rt::clipboard() != "before", c.copied);
    EXPECT_EQ(exports, c.exports);
  }
}

TEST_F(Clipboard, TextBeyondWhatTheClipboardTakesIsRefusedNotCut) {
  ReportWriterState& st = rw();
  clearQueueBuffer(st.UsedQueue);
  st.UsedQueue.buf.UQColumnName = "Text";
  st.UsedQueue.buf.UQUserPicture = "@s100";
  st.UsedQueue.buf.DataQPointer = 1;
  st.UsedQueue.add();
  const std::string wide(100, 'x');
  for (int i = 0; i < 9'804; ++i) {  // 1,000,012 characters with the title line
    clearQueueBuffer(st.DataQueue);
    st.DataQueue.buf.DQ1 = wide;
    st.DataQueue.add();
  }
  ViewContext ctx;
  rt::setClipboard("before");
  auto ran = run([](rt::ScriptedOperator& s) { s.answer("too large for the clipboard", 1); }, [&] { copyViewToClipboard(ctx); });
  EXPECT_EQ(rt::clipboard(), "before");
  // One line fewer fits.
  st.DataQueue.get(1);
  st.DataQueue.remove();
  run([](rt::ScriptedOperator&) {}, [&] { copyViewToClipboard(ctx); });
  EXPECT_EQ(rt::clipboard().size(), 999'910u);
}

}  // namespace
}  // namespace kesm2::testing
