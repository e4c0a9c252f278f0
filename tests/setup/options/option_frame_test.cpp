// The option frame read from data alone: the sample window's tabs and help by tab, its choice group, its
// drop list of texts for numbers, its enabling rule, its INI-kept values and their change log; the
// faults the start-up check names; the signals to the host's frame; the shared stand-ins.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kesm2/setup/options/frame_signals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/window/keys.h"
#include "tests/setup/options/sample_option_window.h"
#include "tests/setup/options/setup_fixture.h"

namespace {

using namespace setup_test;

// The fixture points INIPATH at its own directory once the base set-up has run, so the values a
// window keeps in KSSetup.ini are written there and ini() reads them back from the same file.
class OptionFrameTest : public SetupTest {
 protected:
  OptionFrameTest() : SetupTest("option-frame") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::INIPATH = dir;
  }
  // A key that was never written comes back as "(none)", which lets a test tell an absent key from
  // one stored blank.
  std::string ini(std::string_view key) { return rt::getIni("Email", key, "(none)", dir + "/KSSetup.ini"); }
};

TEST_F(OptionFrameTest, SampleWindowFromDataAlone) {
  addSystems("Acme");
  // Option rows are written to the log at level 2; at a lower level the row checks below would
  // find nothing.
  kesdata::GLO_LOGUSERACTIVITY = 2;
  // Only Server is seeded, before the window opens. That gives the entry its opening text and the
  // log its old value; Use Server stays absent, so the switch starts off and the mail server entry
  // starts disabled.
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
  // The stored value is the choice's number, not its position or text: button 3 of the group
  // carries the text that is logged for the value 2.
  EXPECT_EQ(sys.ADVISEPOSTING, 2);
  // The drop list is set by its text, "Summarize", while the record receives the number 1.
  EXPECT_EQ(sys.PRPostingDetail, 1);
  EXPECT_EQ(ini("Server"), "smtp.example.com");
  EXPECT_EQ(ini("Use Server"), "1");
  const auto rows = logRows();
  // Two rows come from the company record and two from the INI values, in that order. The server
  // group was enabled by the switch but never changed, so it adds no row.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].detail, "Changed Posting Notifications to 'Notify Other Stations and Wait'");
  EXPECT_EQ(rows[1].detail, "Changed Payroll Posting Transaction Detail to 'Summarize'");
  EXPECT_EQ(rows[2].detail, "Turned on 'Use My Own Mail Server'");
  EXPECT_EQ(rows[3].detail, "Mail Server changed from 'mail.old' to 'smtp.example.com'");
  EXPECT_EQ(rows[0].action, "Setup Accounting Options Sample");
  const auto help = kits::helpLog().calls();
  ASSERT_FALSE(help.empty());
  // Help was pressed after the second tab was selected, so the last recorded call must carry the
  // mail page rather than the first tab's.
  EXPECT_EQ(help.back().args.back(), "html/SU_Sample_Mail.htm");
}

// Until another tab is chosen the first tab is the current one: Help shows its page.
TEST_F(OptionFrameTest, HelpBeforeAnyTabIsChosenShowsTheFirstTabsPage) {
  addSystems("Acme");
  struct Case {
    void (*window)();
    const char* page;
  };
  const Case cases[] = {
      {kesm2::SetupOptionsJC, "html/SU_Job_Costing.htm#su_job_cost_1_tab"},
      {kesm2::SetupOptionsAR, "html/SU_Accounts_Receivable.htm#receivables___1_tab"},
      {kesm2::SetupOptionsAP, "html/SU_Accounts_Payable.htm"},
  };
  for (const Case& c : cases) {
    // Emptying the log for each case ensures that the last call read below belongs to this window
    // and not to the one before it.
    kits::helpLog().clear();
    run([](rt::ScriptedOperator& s) { s.press("?Help").press("?Cancel"); }, c.window);
    const auto help = kits::helpLog().calls();
    ASSERT_FALSE(help.empty()) << c.page;
    EXPECT_EQ(help.back().args.back(), c.page);
  }
}

TEST_F(OptionFrameTest, CancelKeepsTheIniValues) {
  addSystems("Acme");
  run([](rt::ScriptedOperator& s) { s.select("?Sheet", 2).check("?UseServer", true).set("?MailServer", "x").press("?Cancel"); },
      [] { kesm2::RunOptionForm(sampleOptionWindow()); });
  // Both values were changed on the second tab before Cancel. Neither key exists afterwards, so
  // INI values are held back until OK just like the record's fields.
  EXPECT_EQ(ini("Server"), "(none)");
  EXPECT_EQ(ini("Use Server"), "(none)");
}

// Each case spoils the sample window one way; the check names the window and the fault.
TEST(OptionWindowCheck, NamesTheFault) {
  using Kind = rt::ControlKind;
  static constexpr kesm2::OptionField unknown[] = {{.field = "NoSuchOption", .caption = "x"}};
  static constexpr kesm2::OptionTab tabs[] = {{"?Tab:One", "One"}, {"?Tab:Two", "Two"}};
  // The only field sits on the first tab, which leaves ?Tab:Two declared but empty when this is
  // paired with the two tabs above.
  static constexpr kesm2::OptionField onOne[] = {{.field = "POSTEQPR", .caption = "x", .kind = Kind::Check, .tab = "?Tab:One"}};
  static constexpr std::string_view members[] = {"POSTEQPR"};
  // Both groups share one member list, so POSTEQPR is claimed twice.
  static constexpr kesm2::OptionGroup twoGroups[] = {{"?A", "A", members}, {"?B", "B", members}};
  static constexpr kesm2::OptionField plain[] = {{.field = "POSTEQPR", .caption = "x", .kind = Kind::Check}};
  static constexpr kesm2::OptionField builtFromNothing[] = {
      {.field = "POSTEQPR", .caption = "x", .kind = Kind::Check, .captionFrom = {.from = "NoSuchAbbreviation"}}};
  static constexpr std::string_view hiddenNothing[] = {"NoSuchRow"};
  static constexpr kesm2::PackedFlag flagOfNothing[] = {{"NoSuchBox", "InvoicePrintFlags", 2}};
  static constexpr kesm2::OptionValue aBox[] = {{.name = "LOC:BOX"}};
  // LOC:BOX is declared as a value just above, so here the box itself can be found and the fault
  // left is the target, POSTEQPR, a plain switch.
  static constexpr kesm2::PackedFlag flagOfASwitch[] = {{"LOC:BOX", "POSTEQPR", 2}};
  struct Case {
    kesm2::OptionWindow window;
    const char* words;
  };
  const Case cases[] = {
      {{.procedure = "Spoilt", .fields = unknown}, "SYSTEMS declares no field NoSuchOption"},
      {{.procedure = "Spoilt", .fields = builtFromNothing}, "a caption is built from NoSuchAbbreviation"},
      {{.procedure = "Spoilt", .fields = plain, .privateLabel = {hiddenNothing}}, "the private label hides NoSuchRow"},
      {{.procedure = "Spoilt", .fields = plain, .packedFlags = flagOfNothing}, "the packed flag NoSuchBox"},
      {{.procedure = "Spoilt", .fields = plain, .values = aBox, .packedFlags = flagOfASwitch},
       "a bit of POSTEQPR, which the company record does not keep as flags"},
      {{.procedure = "Spoilt", .fields = onOne, .tabs = tabs}, "the tab ?Tab:Two holds no control"},
      {{.procedure = "Spoilt", .fields = plain, .groups = twoGroups}, "POSTEQPR is in two groups, ?A and ?B"},
  };
  for (const Case& c : cases) {
    // The check reports a fault by throwing. Reaching ADD_FAILURE means the spoilt window was
    // accepted, and the loop still goes on to the remaining cases.
    try {
      kesm2::CheckOptionWindow(c.window);
      ADD_FAILURE() << "accepted: " << c.words;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("Spoilt"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
  // Windows without a planted fault must pass too; otherwise a check that refused everything would
  // satisfy the cases above.
  EXPECT_NO_THROW(kesm2::CheckOptionWindow(sampleOptionWindow()));
  EXPECT_NO_THROW(kesm2::CheckOptionWindow(kesm2::equipmentOptionsWindow()));
  EXPECT_NO_THROW(kesm2::CheckOptionWindow(kesm2::receivablesOptionsWindow()));
}

// A window of spin boxes, keys and focus steps: each click of a spin is an acceptance (its step runs, its
// range is checked then), a key runs its step wherever the focus is, the focus entering a control runs
// its step; the opening copies follow the opening step; switches and choices with texts of their own.
namespace extra {
using K = rt::ControlKind;
// The steps are lambdas without captures inside constant tables, so they can only count through
// variables at namespace scope.
int accepts = 0, keys = 0, entered = 0;
// Only the value 1 has a text here; any other value is logged with the field's "otherwise" text.
constexpr kesm2::Choice kPaper[] = {{1, "Paperless"}};
constexpr kesm2::Choice kChecks[] = {{1, "Set to Preview Checks"}};
// The spin's step counts and then returns true through the comma operator, so it never refuses a
// value itself; only the range 1 to 10 does. Its two captures of wording differ on purpose of use:
// the refusal message carries the long caption, the log row the shorter "Segment 1 Digits".
constexpr kesm2::OptionField kFields[] = {
    {.field = "Segment1Digits", .caption = "Number of Digits in Segment 1", .kind = K::Spin, .picture = "@n2",
     .logAs = {kesm2::DetailForm::CaptionChangedFrom, "Segment 1 Digits"}, .low = 1, .high = 10,
     .accepted = [](kesm2::OptionFormContext&) { return ++accepts, true; }, .checkedOnAccept = true},
    {.field = "RetainedEarnings", .caption = "Retained Earnings", .picture = "@s12",
     .selected = [](kesm2::OptionFormContext&) { ++entered; }},
    {.field = "PreviewPostingReports", .caption = "Paper", .kind = K::Check,
     .logAs = {.form = kesm2::DetailForm::SetTo, .caption = "Paper Trail Option", .choices = kPaper,
               .otherwise = "Traditional"}},
    {.field = "PreviewChecks", .caption = "Preview Checks", .kind = K::Check,
     .logAs = {.form = kesm2::DetailForm::OwnTexts, .choices = kChecks, .otherwise = "Set to Not Preview Checks"}},
};
constexpr kesm2::OptionKey kKeys[] = {{rt::key::Ctrl + rt::key::Alt + 'J', {}, [](kesm2::OptionFormContext&) { ++keys; }}};
// The window is built on the first call and the same object is returned from then on.
const kesm2::OptionWindow& window() {
  static const kesm2::OptionWindow w{
      .procedure = "SetupOptionsExtra", .title = "Extra", .action = "Extra", .fields = kFields, .keys = kKeys,
      // The opening step changes an option: it is no change of the user's and is not logged.
      .opening = [](kesm2::OptionFormContext&) { kesdata::SYS.PreviewChecks = 1; }};
  return w;
}
}  // namespace extra

TEST_F(OptionFrameTest, SpinClicksKeysFocusStepsAndOwnTexts) {
  addSystems("Acme");
  kesdata::GLO_LOGUSERACTIVITY = 2;
  // The counters outlive a run of the window, so they are cleared here for the exact counts below
  // to hold when the test is repeated in one process.
  extra::accepts = extra::keys = extra::entered = 0;
  run([](rt::ScriptedOperator& s) {
    s.set("?SYS:Segment1Digits", "9")
        .key("Up", "?SYS:Segment1Digits")
        .expect("?SYS:Segment1Digits", {{"value", "10"}})
        .key("Up", "?SYS:Segment1Digits")  // held inside the spin's range
        .expect("?SYS:Segment1Digits", {{"value", "10"}})
        .set("?SYS:Segment1Digits", "11")
        .answer("Number of Digits in Segment 1", 1)
        .key("Down", "?SYS:Segment1Digits")
        .set("?SYS:RetainedEarnings", "")
        .key("Ctrl+Alt+J", "?SYS:RetainedEarnings")
        .check("?SYS:PreviewPostingReports", true)
        .check("?SYS:PreviewChecks", false)
        .press("?OK");
  }, [] { kesm2::RunOptionForm(extra::window()); });
  // The four acceptances are the typed 9, the Up to 10, the second Up that stays at 10, and the
  // Down.
  EXPECT_EQ(extra::accepts, 4);  // the refused 11 is never accepted; Down steps from it to 10
  EXPECT_EQ(extra::keys, 1);
  // Only a lower bound is checked, because the focus may enter the account more than once during
  // the script.
  EXPECT_GE(extra::entered, 1);
  EXPECT_EQ(systemsRecords().at(0).Segment1Digits, 10);
  const auto rows = logRows();
  ASSERT_EQ(rows.size(), 3u);
  // One row covers the whole series of spin changes: the log compares the opening value with the
  // final one, so 9 and the refused 11 leave no trace.
  EXPECT_EQ(rows[0].detail, "Segment 1 Digits changed from 0 to 10");
  EXPECT_EQ(rows[1].detail, "Set Paper Trail Option to 'Paperless'");
  // The opening step set this switch to 1 and the user cleared it. The row appears because the
  // comparison copy was taken after that step; the text is used whole, without a caption around
  // it.
  EXPECT_EQ(rows[2].detail, "Set to Not Preview Checks");
}

TEST(OptionFrameSignals, MenuRebuildAndTitleBar) {
  // The byte is a shared global, so it is set to 0 first; the values 1 and 2 checked below can
  // then be put down to the two signals.
  kesdata::TIMERBYTE = 0;
  kesm2::MenuRebuildSignal();
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "ReSeT ThE MeNu NoW!");
  EXPECT_EQ(kesdata::DECIMALVARIABLE.value(), kesm2::kMenuRebuildMarker);
  EXPECT_EQ(kesdata::TIMERBYTE, 1);
  kesm2::TitleBarRefreshSignal();
  EXPECT_EQ(kesdata::TIMERBYTE, 2);
}

TEST_F(OptionFrameTest, SharedStandInsRecordTheirCalls) {
  // Calls recorded earlier in the same process would otherwise precede these three and break the
  // comparison of the whole list.
  mods::clearRecordedCalls();
  const std::vector<std::string> names{"APINVOICESETUP@F", "BROWSEPRSHIFT@F", "PRINTALIGNMENTPRCHECK@F"};
  for (const std::string& name : names) {
    const rt::ExportInfo* e = rt::findExport(name);
    // The lookup must succeed before the pointer is used, so a missing export ends the test here
    // with its name.
    ASSERT_NE(e, nullptr) << name;
    e->procedure();
  }
  EXPECT_EQ(mods::recordedCalls(), names);
}

}  // namespace
