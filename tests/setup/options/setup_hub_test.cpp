// The two setup hubs: rights, the private-label re-layout, icon sets, the Canadian payroll windows and
// the hub rows of the activity log.
#include <gtest/gtest.h>

#include "kesm2/setup/options/setup_hub.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/ini/ini_file.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;

// Adds to the shared company, whose ADM user holds both rights, an empty list of recorded calls,
// so that a test comparing the whole list sees only the calls its own buttons made.
class SetupHubTest : public SetupTest {
 protected:
  SetupHubTest() : SetupTest("setup-hub") {}
  void SetUp() override {
    SetupTest::SetUp();
    mods::clearRecordedCalls();
  }
  // Hides the inherited addUser for the tests of this class: here the two rights are given as
  // numbers, so each can be set without the other. The base class still reaches its own version
  // when it adds ADM.
  static void addUser(std::string_view id, int setup, int payroll) {
    rt::OPEN(kesdata::USERFILE_DECL);
    // The record buffer is shared, so it is blanked first; otherwise fields of the record used
    // before would be stored with the new user.
    rt::CLEAR(kesdata::USERFILE_DECL);
    kesdata::USR.UserID = id;
    rt::FieldRef(*kesdata::USERFILE_DECL.layout.find(kesm2::kSetupRightField), kesdata::USERFILE_DECL.buffer()).setNumber(setup);
    rt::FieldRef(*kesdata::USERFILE_DECL.layout.find(kesm2::kPayrollSetupRightField), kesdata::USERFILE_DECL.buffer())
        .setNumber(payroll);
    support::ADD(kesdata::USERFILE_DECL);
    rt::CLOSE(kesdata::USERFILE_DECL);
  }
};

// Which buttons are enabled, by the user's rights; a user without a row has neither right, whatever row
// was read before on the thread.
TEST_F(SetupHubTest, ButtonsFollowTheRights) {
  addUser("ALL", 1, 1);
  addUser("PAY", 0, 1);
  addUser("SET", 1, 0);
  struct Case {
    const char* user;
    bool setup, payroll;
  };
  // NON is deliberately never added, so it stands for the user without a row.
  const Case cases[] = {{"ALL", true, true}, {"PAY", false, true}, {"SET", true, false}, {"NON", false, false}};
  for (const Case& c : cases) {
    kesm2::readSetupRights("ALL");  // a row read earlier must not answer for the next user
    kesdata::USERID = c.user;
    run([&c](rt::ScriptedOperator& s) {
      for (const kesm2::HubButton& b : kesm2::setupOptionsButtons()) {
        // ?PR follows the payroll right and the other buttons the setup right, except the two that
        // stay enabled for everyone. For PAY (setup 0, payroll 1) that leaves ?PR, ?REMINDERS and
        // ?CLOSE enabled.
        bool enabled = b.equate == "?PR" ? c.payroll : c.setup;
        if (b.equate == "?REMINDERS" || b.equate == "?CLOSE") enabled = true;
        s.expect(std::string(b.equate), {{"disabled", !enabled}});
      }
      s.press("?CLOSE");
    }, [] { kesm2::SetupOptions(); });
  }
}

TEST(SetupHubLayout, PrivateLabelClosesUpByOnePlace) {
  rt::Window plain, generic;
  kesm2::addHubButtons(plain, kesm2::setupOptionsButtons(), true);
  // Both windows start from the same buttons, so the untouched one supplies the expected positions
  // for the one that is closed up.
  kesm2::addHubButtons(generic, kesm2::setupOptionsButtons(), true);
  kesm2::closeUpForPrivateLabel(generic);
  EXPECT_TRUE(generic.control("?JC").hidden);
  const char* order[] = {"?JC", "?EQ", "?PO", "?IN", "?CS", "?CC", "?MISC"};
  // Starts at 1 because ?JC, the hidden button, has no predecessor here: ?EQ must land where ?JC
  // was, ?PO where ?EQ was, and so on down to ?MISC.
  for (int i = 1; i < 7; ++i) EXPECT_EQ(generic.control(order[i]).pos.y, plain.control(order[i - 1]).pos.y) << order[i];
  EXPECT_EQ(generic.control("?CLOSE").pos.y, plain.control("?CLOSE").pos.y - 22);
  // The window loses the same 22 units that ?CLOSE moves up, so the space below that button is
  // unchanged.
  EXPECT_EQ(generic.pos.height, plain.pos.height - 22);
  EXPECT_EQ(generic.control("?GL").pos.y, plain.control("?GL").pos.y);
  EXPECT_EQ(plain.control("?GL").text, "            General Ledger Setup");
}

TEST(SetupHubLayout, OnlyInstitutioChangesTheIcons) {
  struct Case {
    const char* iconSet;
    const char* gl;
    const char* cc;
  };
  // The name must match as a whole, since Institutional keeps the ordinary icon, but trailing
  // blanks do not count. ?CC keeps its icon even when the set matches.
  const Case cases[] = {{"Institutio", "GLL.ico", "cc.ico"}, {"Institutional", "gl.ico", "cc.ico"},
                        {"Windows XP", "gl.ico", "cc.ico"}, {"Institutio   ", "GLL.ico", "cc.ico"}};
  for (const Case& c : cases) {
    rt::Window w;
    kesm2::addHubButtons(w, kesm2::setupOptionsButtons(), true);
    kesm2::applyIconSet(w, c.iconSet);
    EXPECT_EQ(w.control("?GL").icon, c.gl) << c.iconSet;
    EXPECT_EQ(w.control("?CC").icon, c.cc) << c.iconSet;
  }
}

TEST_F(SetupHubTest, PrivateLabelHidesJobCostingInTheHub) {
  kesdata::GENERIC = 1;
  run([](rt::ScriptedOperator& s) {
    // Pressing ?EQ after the move shows that the shifted button still opens its window.
    s.expect("?JC", {{"hidden", true}}).press("?EQ").expectWindow("Record Will Be Added  (New)").press("?Cancel").press("?CLOSE");
  }, [] { kesm2::SetupOptions(); });
}

// Each button writes its hub row (blank detail) at any level but 0, then opens its window.
TEST_F(SetupHubTest, HubRowsAndCalls) {
  for (int level : {0, 1, 2}) {
    kesdata::GLO_LOGUSERACTIVITY = static_cast<rt::Byte>(level);
    mods::clearRecordedCalls();
    // The log keeps growing over the three passes, so each pass counts and indexes its rows from
    // here.
    const std::size_t before = logRows().size();
    run([](rt::ScriptedOperator& s) {
      s.press("?PR").press("?GL").expectWindow("Record Will Be Added  (New)").press("?Cancel").press("?CLOSE");
    }, [] { kesm2::SetupOptions(); });
    // Only ?PR ends in a recorded call; ?GL opens a real window, which the script cancels.
    EXPECT_EQ(mods::recordedCalls(), (std::vector<std::string>{"UPDATEPRSETUP@F"}));
    const auto rows = logRows();
    // Stops the test on a wrong count, because the lines below index two new rows: level 0 adds
    // none, levels 1 and 2 add one for each button pressed.
    ASSERT_EQ(rows.size() - before, level == 0 ? 0u : 2u) << level;
    if (level) {
      EXPECT_EQ(rows[before].action, "Setup Payroll Options");
      EXPECT_EQ(rows[before + 1].action, "Setup General Ledger Options");
      EXPECT_EQ(rows[before].detail, "");
    }
  }
}

TEST_F(SetupHubTest, PayrollHubInCanada) {
  // Level 0 would write no hub row, and the last row is read below.
  kesdata::GLO_LOGUSERACTIVITY = 1;
  for (const char* country : {"Canada", "USA"}) {
    kesdata::COUNTRY = country;
    mods::clearRecordedCalls();
    const bool canada = std::string(country) == "Canada";
    run([canada](rt::ScriptedOperator& s) {
      // The doubled ampersand is how a caption holds a literal one; a single one would mark an
      // access key.
      s.expect("?STATE", {{"text", canada ? "Provincial Taxes" : "State && Local Taxes"}}).press("?FEDERAL").press("?CLOSE");
    }, [] { kesm2::SetupOptionsPR(); });
    EXPECT_EQ(mods::recordedCalls(), std::vector<std::string>{canada ? "UPDATEPRFEDCANADA@F" : "UPDATEPRFED@F"});
    EXPECT_EQ(logRows().back().action, "Setup Payroll Federal Taxes");
  }
}

}  // namespace
