// The option frame read from data alone: the sample window's tabs and help by tab, its choice group, its
// drop list of texts for numbers, its enabling rule, its INI-kept values and their change log; the
// faults the start-up check names; the signals to the host's frame; the shared stand-ins.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kesm2/setup/options/frame_signals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/ini/ini_file.h"
#include "tests/setup/options/sample_option_window.h"
#include "tests/setup/options/setup_fixture.h"

namespace {

using namespace setup_test;

class OptionFrameTest : public SetupTest {
 protected:
  OptionFrameTest() : SetupTest("option-frame") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::INIPATH = dir;
  }
  std::string ini(std::string_view key) { return rt::getIni("Email", key, "(none)", dir + "/KSSetup.ini"); }
};

TEST_F(OptionFrameTest, SampleWindowFromDataAlone) {
  addSystems("Acme");
  kesdata::GLO_LOGUSERACTIVITY = 2;
  rt::putIni("Email", "Server", "mail.old", dir + "/KSSetup.ini");
  kits::helpLog().clear();
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Sample Setup Options  (Acme)")
        .expect("?SYS:ADVISEPOSTING:3", {{"text", "Notify Other Stations and Wait"}})
        .expect("?MailServer", {{"value", "mail.old"}, {"disabled", true}})
        .expect("?ServerGroup", {{"disabled", true}})
        .set("?SYS:ADVISEPOSTING", "2")
        .set("?SYS:PRPostingDetail", "Summarize")
        .select("?Sheet", 2)
        .check("?UseServer", true)
        .expect("?MailServer", {{"disabled", false}})
        .set("?MailServer", "smtp.example.com")
        .press("?Help")
        .press("?OK");
  }, [] { kesm2::RunOptionForm(sampleOptionWindow()); });
  const auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.ADVISEPOSTING, 2);
  EXPECT_EQ(sys.PRPostingDetail, 1);
  EXPECT_EQ(ini("Server"), "smtp.example.com");
  EXPECT_EQ(ini("Use Server"), "1");
  const auto rows = logRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].detail, "Changed Posting Notifications to 'Notify Other Stations and Wait'");
  EXPECT_EQ(rows[1].detail, "Changed Payroll Posting Transaction Detail to 'Summarize'");
  EXPECT_EQ(rows[2].detail, "Turned on 'Use My Own Mail Server'");
  EXPECT_EQ(rows[3].detail, "Mail Server changed from 'mail.old' to 'smtp.example.com'");
  EXPECT_EQ(rows[0].action, "Setup Accounting Options Sample");
  const auto help = kits::helpLog().calls();
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.back().args.back(), "html/SU_Sample_Mail.htm");
}

TEST_F(OptionFrameTest, CancelKeepsTheIniValues) {
  addSystems("Acme");
  run([](rt::ScriptedOperator& s) { s.select("?Sheet", 2).check("?UseServer", true).set("?MailServer", "x").press("?Cancel"); },
      [] { kesm2::RunOptionForm(sampleOptionWindow()); });
  EXPECT_EQ(ini("Server"), "(none)");
  EXPECT_EQ(ini("Use Server"), "(none)");
}

// Each case spoils the sample window one way; the check names the window and the fault.
TEST(OptionWindowCheck, NamesTheFault) {
  using K = rt::ControlKind;
  static constexpr kesm2::OptionField unknown[] = {{.field = "NoSuchOption", .caption = "x"}};
  static constexpr kesm2::OptionTab tabs[] = {{"?Tab:One", "One"}, {"?Tab:Two", "Two"}};
  static constexpr kesm2::OptionField onOne[] = {{.field = "POSTEQPR", .caption = "x", .kind = K::Check, .tab = "?Tab:One"}};
  static constexpr std::string_view members[] = {"POSTEQPR"};
  static constexpr kesm2::OptionGroup twoGroups[] = {{"?A", "A", members}, {"?B", "B", members}};
  static constexpr kesm2::OptionField plain[] = {{.field = "POSTEQPR", .caption = "x", .kind = K::Check}};
  static constexpr kesm2::OptionField builtFromNothing[] = {
      {.field = "POSTEQPR", .caption = "x", .kind = K::Check, .captionFrom = {.from = "NoSuchAbbreviation"}}};
  static constexpr std::string_view hiddenNothing[] = {"NoSuchRow"};
  static constexpr kesm2::PackedFlag flagOfNothing[] = {{"NoSuchBox", "InvoicePrintFlags", 2}};
  struct Case {
    kesm2::OptionWindow window;
    const char* words;
  };
  const Case cases[] = {
      {{.procedure = "Spoilt", .fields = unknown}, "SYSTEMS declares no field NoSuchOption"},
      {{.procedure = "Spoilt", .fields = builtFromNothing}, "a caption is built from NoSuchAbbreviation"},
      {{.procedure = "Spoilt", .fields = plain, .privateLabel = {hiddenNothing}}, "the private label hides NoSuchRow"},
      {{.procedure = "Spoilt", .fields = plain, .packedFlags = flagOfNothing}, "the packed flag NoSuchBox"},
      {{.procedure = "Spoilt", .fields = onOne, .tabs = tabs}, "the tab ?Tab:Two holds no control"},
      {{.procedure = "Spoilt", .fields = plain, .groups = twoGroups}, "POSTEQPR is in two groups, ?A and ?B"},
  };
  for (const Case& c : cases) {
    try {
      kesm2::CheckOptionWindow(c.window);
      ADD_FAILURE() << "accepted: " << c.words;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("Spoilt"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(kesm2::CheckOptionWindow(sampleOptionWindow()));
  EXPECT_NO_THROW(kesm2::CheckOptionWindow(kesm2::equipmentOptionsWindow()));
  EXPECT_NO_THROW(kesm2::CheckOptionWindow(kesm2::receivablesOptionsWindow()));
}

TEST(OptionFrameSignals, MenuRebuildAndTitleBar) {
  kesdata::TIMERBYTE = 0;
  kesm2::MenuRebuildSignal();
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "ReSeT ThE MeNu NoW!");
  EXPECT_EQ(kesdata::DECIMALVARIABLE.value(), kesm2::kMenuRebuildMarker);
  EXPECT_EQ(kesdata::TIMERBYTE, 1);
  kesm2::TitleBarRefreshSignal();
  EXPECT_EQ(kesdata::TIMERBYTE, 2);
}

TEST_F(OptionFrameTest, SharedStandInsRecordTheirCalls) {
  mods::clearRecordedCalls();
  for (const char* name : {"BROWSEGLGROUP@F", "SELECTAPBATCH@F", "UPDATEBANKINFO@F"}) {
    const rt::ExportInfo* e = rt::findExport(name);
    ASSERT_NE(e, nullptr) << name;
    e->procedure();
  }
  EXPECT_EQ(mods::recordedCalls(), (std::vector<std::string>{"BROWSEGLGROUP@F", "SELECTAPBATCH@F", "UPDATEBANKINFO@F"}));
}

}  // namespace
