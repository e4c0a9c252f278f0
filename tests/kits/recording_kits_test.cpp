// The recording kits: what each call leaves in its log, and the few values they keep.
#include <gtest/gtest.h>

#include <memory>

#include "platform/kits/autoentry/easy_autoentry.h"
#include "platform/kits/calculator/popup_calculator.h"
#include "platform/kits/fuzzy/fuzzy.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/kits/nettalk/net_trace.h"
#include "platform/kits/reportbuilder/frb_style.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/window/scripted.h"

namespace {

using kits::KitCall;
using Calls = std::vector<KitCall>;

TEST(AutoEntry, RecordsTheLoadToggleAndUnloadCallsInOrder) {
  // The log is shared by the whole test program, so it is emptied first; calls left by an earlier
  // test would otherwise fail the exact comparisons below.
  kits::autoEntryLog().clear();
  {
    // The object lives in its own block so that its destruction, which adds "Destroy", has
    // happened before the log is compared after the block.
    auto entry = std::make_unique<kits::EasyAutoEntryClass>();
    entry->Construct();
    entry->InitGlobals("/work/app/EasyAutoEntry.tps");
    entry->SetStatus(0, 0);
    entry->InitGlobals("/data/acme/EasyAutoEntry.tps");
    entry->CloseWindow();
    EXPECT_EQ(entry->DataFile(), "/data/acme/EasyAutoEntry.tps");
    EXPECT_EQ(entry->Status(), 0);
    EXPECT_EQ(entry->Log().calls().size(), 5u);
  }
  EXPECT_EQ(kits::autoEntryLog().calls(),
            (Calls{{"Construct", {}},
                   {"InitGlobals", {"/work/app/EasyAutoEntry.tps"}},
                   {"SetStatus", {"0", "0"}},
                   {"InitGlobals", {"/data/acme/EasyAutoEntry.tps"}},
                   {"CloseWindow", {}},
                   {"Destroy", {}}}));
}

TEST(AutoEntry, RecordsTheRegistrationOfAWindowsFields) {
  kits::autoEntryLog().clear();
  kits::EasyAutoEntryClass entry;
  entry.InitSection("UpdateARTCode", "?OK", 0);
  entry.RegControl("?ART:Description", "?ART:Description", 3, 6);
  entry.SetFilter("", 1);
  entry.Update("?ART:Description", 0);
  entry.UnregControl("?ART:Description");
  // RegControl is logged with seven arguments: the three the call leaves out appear as "0". There
  // is no "Construct", since it is the explicit method call that records one, and no "Destroy",
  // since entry is still alive here.
  EXPECT_EQ(entry.Log().calls(), (Calls{{"InitSection", {"UpdateARTCode", "?OK", "0"}},
                                        {"RegControl", {"?ART:Description", "?ART:Description", "3", "6", "0", "0", "0"}},
                                        {"SetFilter", {"", "1"}},
                                        {"Update", {"?ART:Description", "0"}},
                                        {"UnregControl", {"?ART:Description"}}}));
}

TEST(Fuzzy, KeepsItsOptionsAndRecordsInitSetOptionKill) {
  kits::fuzzyLog().clear();
  kits::FuzzyClass f;
  EXPECT_FALSE(f.Active());
  f.Init();
  f.SetOption(1, 1);
  f.SetOption(2, 0);
  EXPECT_TRUE(f.Active());
  EXPECT_EQ(f.Option(1), 1);
  EXPECT_EQ(f.Option(2), 0);
  // An option that was not set reads as 0, the same as option 2, which was set to 0, so Option()
  // alone cannot tell the two apart.
  EXPECT_EQ(f.Option(7), 0);
  f.Kill();
  EXPECT_FALSE(f.Active());
  EXPECT_EQ(kits::fuzzyLog().calls(), (Calls{{"Init", {}}, {"SetOption", {"1", "1"}}, {"SetOption", {"2", "0"}}, {"Kill", {}}}));
}

TEST(NetTalk, TraceLinesReachTheLogAndTheSinkInOrder) {
  kits::clearNetTrace();
  kits::netTalkLog().clear();
  std::vector<std::string> sunk;
  // The sink holds a reference to the local sunk, so it has to be taken out again before this test
  // returns; a later trace line would otherwise write into a vector that is gone.
  kits::setNetTraceSink([&](const std::string& l) { sunk.push_back(l); });
  kits::NetDebugTrace("[Nettalk Template] NetTalk Template version 8.71");
  kits::NetDebugTrace("[Nettalk Template] NetTalk Object version 8.71");
  kits::NetCloseCallBackWindow();
  kits::setNetTraceSink({});
  kits::NetDebugTrace("after the sink was removed");
  std::vector<std::string> expected{"[Nettalk Template] NetTalk Template version 8.71",
                                    "[Nettalk Template] NetTalk Object version 8.71", "after the sink was removed"};
  EXPECT_EQ(kits::netTraceLines(), expected);
  // The third line was traced after the sink was removed: it reaches the kit's own lines, which
  // hold three, but not the sink, which keeps the first two.
  EXPECT_EQ(sunk, std::vector<std::string>(expected.begin(), expected.begin() + 2));
  EXPECT_EQ(kits::netTalkLog().operations(),
            (std::vector<std::string>{"DebugTrace", "DebugTrace", "CloseCallBackWindow", "DebugTrace"}));
}

TEST(HtmlHelp, RecordsTheTopicWithTheHelpFileInForce) {
  kits::helpLog().clear();
  kits::SetHelpFile("kestrin.chm");
  kits::ShowHelpTopic("html/MW_Colvane.htm#colvane_select_fields");
  EXPECT_EQ(kits::helpLog().calls(), (Calls{{"ShowTopic", {"kestrin.chm", "html/MW_Colvane.htm#colvane_select_fields"}}}));
}

// The calculator's result is the user's: the entry takes it as typed, past its rule, or refuses it.
TEST(Calculator, PutsANonBlankResultIntoTheControlAsTypedAndLeavesReadOnlyControlsAlone) {
  kits::calculatorLog().clear();
  rt::Window w("Calc");
  rt::Dec<7, 2> amount = rt::Decimal::parse("12.50").value();
  auto& entry = w.add(rt::ControlKind::Entry, "?Amount");
  entry.picture = "@n-10.2";
  entry.use = rt::ref(amount);
  w.add(rt::ControlKind::Button, "?OK");
  // The window takes what the calculator put in until OK.
  auto untilOk = [&](const std::function<void(rt::ScriptedOperator&)>& script) {
    auto op = std::make_shared<rt::ScriptedOperator>();
    script(*op);
    op->press("?OK");
    rt::OperatorScope scope(op);
    while (auto ev = w.accept())
      if (ev->is(rt::ev::Accepted) && ev->on("?OK")) break;
    op->finish();
    return op;
  };

  kits::GCalc().SetAnswer("");
  // OpenOn answers whether the calculator was opened, not whether the value changed: it is true
  // for a blank result and also for one the entry refuses later.
  EXPECT_TRUE(kits::GCalc().OpenOn(w, entry));
  untilOk([](rt::ScriptedOperator&) {});
  EXPECT_EQ(amount.value(), *rt::Decimal::parse("12.50"));  // a blank result changes nothing

  kits::GCalc().SetAnswer("25.00");
  EXPECT_TRUE(kits::GCalc().OpenOn(w, entry));
  untilOk([](rt::ScriptedOperator&) {});
  EXPECT_EQ(amount.value(), rt::Decimal(25));

  kits::GCalc().SetAnswer("12345678.5");  // more than the amount holds: refused, never cut or wrapped
  EXPECT_TRUE(kits::GCalc().OpenOn(w, entry));
  untilOk([](rt::ScriptedOperator& s) { s.answer("The value of Amount must be between", 1); });
  EXPECT_EQ(amount.value(), rt::Decimal(25));

  entry.readOnly = true;
  EXPECT_FALSE(kits::GCalc().OpenOn(w, entry));
  w.close();
  // The answer set on GCalc() outlasts the call, so it is blanked for whichever test runs next.
  kits::GCalc().SetAnswer("");
  // Ask logs the value the control had when the calculator opened, then the answer. The second
  // call still starts from 12.50 because the blank changed nothing, the third starts from 25.00,
  // and the read-only control adds no fourth.
  EXPECT_EQ(kits::calculatorLog().calls(),
            (Calls{{"Ask", {"12.50", ""}}, {"Ask", {"12.50", "25.00"}}, {"Ask", {"25.00", "12345678.5"}}}));
}

// A library's own style derived from the kit's, as the library installs it.
struct LibraryStyle : kits::CFRBStyle {
  std::vector<std::string> seen;
  void SetupWindow(std::string_view name, rt::Window& window) override {
    seen.push_back(std::string(name) + "/" + window.title);
  }
};

void editText(std::string& text, kits::CDesktop&) { text += " (edited)"; }

TEST(ReportBuilder, GlobalsTakeTheLibrarysStyleAndEditorAndTheBaseOperationsAreHarmless) {
  kits::reportBuilderLog().clear();
  {
    LibraryStyle style;
    kits::FRB::STYLECLASS = &style;
    kits::FRB::PROCEDITTEXT = &editText;

    rt::Window w("Import Views");
    kits::FRB::STYLECLASS->SetupWindow("ImportViews", w);
    EXPECT_EQ(style.seen, std::vector<std::string>{"ImportViews/Import Views"});
    EXPECT_EQ(kits::FRB::STYLECLASS->TakeEvent("ImportViews"), 0);

    kits::CDesktop desktop;
    std::string text = "Heading";
    kits::FRB::PROCEDITTEXT(text, desktop);
    EXPECT_EQ(text, "Heading (edited)");

    kits::CFRBStyle base;
    base.SetupWindow("ImportViews", w);  // no-op apart from the record
    EXPECT_EQ(base.INITIALIZED, 0);
    // STYLECLASS holds a bare pointer to the local style, so it is cleared before style is
    // destroyed at the end of the block.
    kits::FRB::STYLECLASS = nullptr;
    kits::FRB::PROCEDITTEXT = nullptr;
  }
  // In order: style's construction, its inherited TakeEvent, the construction and SetupWindow of
  // base, then the two destructions, base before style. The SetupWindow made through style is
  // absent because its override keeps it out of the log.
  EXPECT_EQ(kits::reportBuilderLog().operations(),
            (std::vector<std::string>{"Construct", "TakeEvent", "Construct", "SetupWindow", "Destruct", "Destruct"}));
}

}  // namespace
