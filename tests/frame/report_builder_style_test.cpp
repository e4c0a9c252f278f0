// The report-builder style: which controls SetupWindow colours, its defaults, the formatter window's
// keys, and the text editor the kit opens.
#include <gtest/gtest.h>

#include "tests/frame/library_state.h"
#include "kesm2/frame/report_builder_style.h"

namespace {

using frametest::FrameTest;
using K = rt::ControlKind;
using Ops = std::vector<std::string>;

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
  kits::reportBuilderLog().clear();
  style.SetupWindow("SelectReportFields", w);
  style.SetupWindow("SelectReportFields", w);
  std::vector<std::string> coloured;
  for (const auto& c : w.controls())
    if (c->color != -1) {
      EXPECT_EQ(c->color, 0x80000005) << c->equate();
      coloured.push_back(c->equate());
    }
  EXPECT_EQ(coloured, (Ops{"?Radio", "?OptionText", "?Check", "?Prompt", "?TabText", "?TabGroup", "?InnerOption"}));
  // The defaults are set by the first call only.
  EXPECT_EQ(kits::reportBuilderLog().operations(), (Ops{"SetupWindow", "Init", "SetupWindow"}));
  EXPECT_EQ(style.INITIALIZED, 1);
  EXPECT_FALSE(w.alerted(1024));
}

TEST_F(FrameTest, TheFormatterWindowAlertsTheKitsKeys) {
  rt::Window w("Report Formatter");
  kesm2::ReportBuilderStyle style;
  style.SetupWindow("FRB:ReportFormatterWindow", w);
  EXPECT_TRUE(w.alerted(1024));
  EXPECT_TRUE(w.alerted(121));
}

TEST_F(FrameTest, TheTextEditorGivesBackTheTextOnlyOnOk) {
  kesm2::libraryLoad();
  kits::CDesktop desktop;
  std::string text = "Old text";
  run([](rt::ScriptedOperator& s) { s.expectWindow("Edit Text").set("?Text", "New text").press("?OK"); },
      [&] { kits::FRB::PROCEDITTEXT(text, desktop); });
  EXPECT_EQ(text, "New text");
  run([](rt::ScriptedOperator& s) { s.set("?Text", "Lost").press("?Cancel"); },
      [&] { kesm2::FRBEditText(text, desktop); });
  EXPECT_EQ(text, "New text");
  run([](rt::ScriptedOperator& s) { s.set("?Text", "Lost").close(); }, [&] { kesm2::FRBEditText(text, desktop); });
  EXPECT_EQ(text, "New text");
}

}  // namespace
