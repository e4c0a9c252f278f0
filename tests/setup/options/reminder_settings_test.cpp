// The reminder settings: the packed text both ways, the row added at the first opening, OK's rewrite and
// a rewrite that fails.
#include <gtest/gtest.h>

#include <thread>

#include "kesm2/setup/options/setup_reminders.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/other_station.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;
using kesm2::ReminderSettings;

ReminderSettings allInSummary(std::array<int, kesm2::kReminderCount> thresholds) {
  ReminderSettings s;
  s.modes.fill(1);
  s.thresholds = thresholds;
  return s;
}

TEST(ReminderPacking, PackedText) {
  struct Case {
    const char* name;
    ReminderSettings settings;
    std::string packed;
  };
  ReminderSettings mixed = allInSummary({255, 0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0});
  mixed.modes[1] = 2;
  mixed.modes[2] = 3;
  mixed.modes[3] = 0;
  const Case cases[] = {
      {"thresholds", allInSummary({7, 0, 0, 3, 5, 30, 0, 0, 0, 60, 15, 10, 0, 0, 0}),
       "1  71  01  01  31  51 301  01  01   1 601 151 101   1   1   "},
      {"defaults", kesm2::defaultReminderSettings(), "1 101  51  01  51 151  51  01  01   1 301 301 101   1   1   "},
      // 255 whole; no threshold where a reminder has none; a mode without a choice is a blank.
      {"edges", mixed, "12552  03  0   01  01  01  01  01   1  01  01  01   1   1   "},
  };
  for (const Case& c : cases) {
    const std::string packed = kesm2::packReminderSettings(c.settings);
    EXPECT_EQ(packed, c.packed) << c.name;
    EXPECT_EQ(packed.size(), 60u) << c.name;
  }
}

TEST(ReminderPacking, UnpackedText) {
  const ReminderSettings s = kesm2::unpackReminderSettings("1  72 124  03255");  // short: the rest is blank
  EXPECT_EQ(s.modes[0], 1);
  EXPECT_EQ(s.thresholds[0], 7);
  EXPECT_EQ(s.modes[1], 2);
  EXPECT_EQ(s.thresholds[1], 12);
  EXPECT_EQ(s.modes[2], 0) << "a mode other than 1 to 3 is no choice";
  EXPECT_EQ(s.thresholds[2], 0);
  EXPECT_EQ(s.modes[3], 3);
  EXPECT_EQ(s.thresholds[3], 255);
  EXPECT_EQ(s.modes[14], 0);
  const ReminderSettings defaults = kesm2::defaultReminderSettings();
  const ReminderSettings back = kesm2::unpackReminderSettings(kesm2::packReminderSettings(defaults));
  EXPECT_EQ(back.modes, defaults.modes);
  EXPECT_EQ(back.thresholds, defaults.thresholds);
}

class ReminderSettingsTest : public SetupTest {
 protected:
  ReminderSettingsTest() : SetupTest("reminders") {}
  // The settings rows' texts, in file order.
  static std::vector<std::string> settingsRows() {
    std::vector<std::string> rows;
    rt::OPEN(kesdata::GLLIMITS_DECL);
    {
      rt::Scan all(kesdata::GLLIMITS_DECL);
      while (all.next())
        if (kesdata::GLL.Report.clip() == "ReminderSettings") rows.push_back(rt::clip(kesm2::reminderSettingsText()));
    }
    rt::CLOSE(kesdata::GLLIMITS_DECL);
    return rows;
  }
};

// The first opening adds the row at once with a blank text, which the next opening shows as no choices
// and zero thresholds; OK packs what is shown.
TEST_F(ReminderSettingsTest, FirstOpeningAddsTheRow) {
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Reminder Setup")
        .expect("?LOC:DROPVALUE_1", {{"value", "Display in Summary"}})
        .expect("?LOC:APINVOICESTOPAYDAYS", {{"value", "10"}})
        .expect("?LOC:OVERBUDGETCODESPERCENT", {{"value", "10"}})
        .press("?Cancel");
  }, [] { kesm2::SetupReminders(); });
  EXPECT_EQ(settingsRows(), std::vector<std::string>{""});
  run([](rt::ScriptedOperator& s) {
    s.expect("?LOC:DROPVALUE_1", {{"value", ""}}).expect("?LOC:APINVOICESTOPAYDAYS", {{"value", "0"}})
        .set("?LOC:DROPVALUE_1", "Display in Detail").set("?LOC:APINVOICESTOPAYDAYS", "12").press("?OK");
  }, [] { kesm2::SetupReminders(); });
  // The lists left without a choice pack as blanks, their thresholds as 0.
  EXPECT_EQ(settingsRows(), std::vector<std::string>{"2 12   0   0   0   0   0   0   0       0   0   0"});
}

TEST_F(ReminderSettingsTest, FirstOkPacksTheDefaults) {
  run([](rt::ScriptedOperator& s) { s.press("?OK"); }, [] { kesm2::SetupReminders(); });
  EXPECT_EQ(settingsRows(), std::vector<std::string>{"1 101  51  01  51 151  51  01  01   1 301 301 101   1   1"});
  // The other modules read the text at byte 304 of the row, where the limits rows keep other fields.
  rt::OPEN(kesdata::GLLIMITS_DECL);
  {
    rt::Scan all(kesdata::GLLIMITS_DECL);
    ASSERT_TRUE(all.next());
    EXPECT_EQ(kesdata::GLL.Reserved0304.view(), "1 101 ");
    EXPECT_EQ(kesdata::GLL.CostCodeFrom.view(), " 51  01  5");
  }
  rt::CLOSE(kesdata::GLLIMITS_DECL);
  run([](rt::ScriptedOperator& s) {
    s.expect("?LOC:DROPVALUE_15", {{"value", "Display in Summary"}}).set("?LOC:DROPVALUE_15", "Do Not Display")
        .set("?LOC:BANKRECDAYS", "255").press("?OK");
  }, [] { kesm2::SetupReminders(); });
  EXPECT_EQ(settingsRows(),
            std::vector<std::string>{"1 101  51  01  51 151  51  01  01   12551 301 101   1   3"});
}

// Another station's reminder window saves another threshold while this one is open: OK writes nothing and
// says so in the standard words; the window shows the other station's threshold beside the user's choice,
// and its next OK stores both. The two lie in one cell each of the packed text, whose bytes straddle the
// record's fields (the second cell begins in one and ends in the next): they are told reminder by reminder.
TEST_F(ReminderSettingsTest, AnotherStationsThresholdSavedMeanwhileIsShownAndStoredBesideTheUsersChoice) {
  run([](rt::ScriptedOperator& s) { s.press("?OK"); }, [] { kesm2::SetupReminders(); });
  const auto op = support::runBesideStation(
      {{support::titled("Reminder Setup"),
        [] {
          std::thread([] {
            rt::OPEN(kesdata::GLLIMITS_DECL);
            rt::CLEAR(kesdata::GLLIMITS_DECL);
            kesdata::GLL.Report = "ReminderSettings";
            rt::GET(kesdata::GLL_Key::KeyReport);
            ASSERT_EQ(rt::ErrorCode(), 0);
            ReminderSettings theirs = kesm2::unpackReminderSettings(kesm2::reminderSettingsText());
            theirs.thresholds[1] = 100;
            kesm2::storeReminderSettingsText(kesm2::packReminderSettings(theirs));
            support::PUT(kesdata::GLLIMITS_DECL);
            EXPECT_EQ(rt::ErrorCode(), 0);
            rt::CLOSE(kesdata::GLLIMITS_DECL);
          }).join();
        }}},
      [](rt::ScriptedOperator& s) {
        s.set("?LOC:DROPVALUE_1", "Display in Detail").press("?OK").answer("This record was changed by another station.", 1)
            .expect("?LOC:DROPVALUE_1", {{"value", "Display in Detail"}})
            .expect("?LOC:OVERDUEAPINVOICESDAYS", {{"value", "100"}})
            .press("?OK");
      },
      [] { kesm2::SetupReminders(); });
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
  EXPECT_EQ(settingsRows(), std::vector<std::string>{"2 1011001  01  51 151  51  01  01   1 301 301 101   1   1"});
}

// A rewrite that fails is said and the window stays open; the row keeps its text.
TEST_F(ReminderSettingsTest, FailedRewriteKeepsTheWindowOpen) {
  run([](rt::ScriptedOperator& s) { s.press("?OK"); }, [] { kesm2::SetupReminders(); });
  const auto before = settingsRows();
  {
    InjectedUpdateFailure failure(kesdata::GLLIMITS_DECL, "1");
    ASSERT_TRUE(failure.created);
    run([](rt::ScriptedOperator& s) {
      s.set("?LOC:DROPVALUE_2", "Do Not Display").press("?OK").answer("", 1).expectWindow("Reminder Setup").press("?Cancel");
    }, [] { kesm2::SetupReminders(); });
  }
  EXPECT_EQ(settingsRows(), before);
}

}  // namespace
