// The setup windows opened by their exports, as the host's menus open them: every setup export from the
// registry (the setup family, so that an export added later is opened too) keeps the right the hub gives
// its button. A user without it sees one titled message and nothing opens or is written; a window opened
// from inside one its own right let in, or one that declares it, is not asked again. The right each
// window needs is found apart from its registration: the hub button that opens it, else the kind of window
// (an option window of the company record), else this test's own table; a setup export none of them names
// fails the test.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kesm2/setup/options/setup_access.h"
#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/setup_hub.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/core/text.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/files.h"

namespace {

using namespace setup_test;
using kesm2::SetupRight;

// The rights of the setup windows no hub button opens and that are no option windows: the hubs and the
// reminders open for everyone, the payroll setup's own windows need the payroll setup right, and every
// other setup window, the structure utilities and the forced defaults the setup right.
const std::map<std::string, SetupRight> kRightsBeyondTheHubs = {
    {"SETUPOPTIONS@F", SetupRight::Everyone},          {"SETUPOPTIONSPR@F", SetupRight::Everyone},
    {"SETUPREMINDERS@F", SetupRight::Everyone},        {"UPDATEDIRECTDEPOSITSETTINGS@F", SetupRight::PayrollSetup},
    {"SETUPPAPERTRAIL@F", SetupRight::Setup},          {"UPDATEJOURNAL@F", SetupRight::Setup},
    {"SETUPOVERVIEW@F", SetupRight::Setup},            {"SETUPOVERVIEWPICKGROUP@F", SetupRight::Setup},
    {"TAILORCURRENTPERIOD@F", SetupRight::Setup},      {"SETUPVAT@F", SetupRight::Setup},
    {"SELECTCHECKFORMAT@F", SetupRight::Setup},        {"LIENWAIVERSETUP@F", SetupRight::Setup},
    {"FORCEAPDEFAULTS@F", SetupRight::Setup},          {"FORCEARDEFAULTS@F", SetupRight::Setup},
    {"CHANGEGLACCOUNT@F", SetupRight::Setup},          {"UPGRADEACCOUNTNUMBERS@F", SetupRight::Setup},
    {"CHANGEGLEXCEPTIONS@F", SetupRight::Setup},       {"CHANGEGLEXCEPTIONSDETAIL@F", SetupRight::Setup},
    {"CHANGEJOBNUMBER@F", SetupRight::Setup},          {"SELECTDICTIONARY@F", SetupRight::Setup},
    {"FORCEJCDEFAULTS@F", SetupRight::Setup},          {"OFFICELOOKUP@F", SetupRight::Setup},
};

// The right a setup export needs, from outside its registration: the hub button that opens it (the payroll
// setup hub's buttons and the options hub's payroll button the payroll setup right, its reminders button
// none, its other buttons the setup right), else the kind of window (an option window: the setup right),
// else the table above; nullopt when none names it.
std::optional<SetupRight> expectedRight(const std::string& exportName) {
  for (const kesm2::HubButton& b : kesm2::payrollSetupButtons())
    if (rt::upper(b.opens) == exportName) return SetupRight::PayrollSetup;
  for (const kesm2::HubButton& b : kesm2::setupOptionsButtons()) {
    if (rt::upper(b.opens) != exportName) continue;
    if (b.equate == "?PR") return SetupRight::PayrollSetup;
    return b.equate == "?REMINDERS" ? SetupRight::Everyone : SetupRight::Setup;
  }
  for (kesm2::OptionWindowDescription describe : kesm2::registeredOptionWindows())
    if (rt::upper(describe().procedure) + "@F" == exportName) return SetupRight::Setup;
  if (const auto at = kRightsBeyondTheHubs.find(exportName); at != kRightsBeyondTheHubs.end()) return at->second;
  return std::nullopt;
}

// What one export opened by name showed.
struct DoorOpening {
  bool refused = false;       // the refusal was the one thing shown
  bool refusalShown = false;  // the refusal was shown at all
  std::size_t opened = 0;  // windows opened
  std::string shown;     // what was shown instead, for messages
};

class SetupDoorsTest : public SetupTest {
 protected:
  SetupDoorsTest() : SetupTest("setup-doors") {}
  void SetUp() override {
    SetupTest::SetUp();
    addSystems("Acme");
    addUser("VEW", "Val", "Viewer");
    addUser("PRO", "Pat", "Payroll", [] {
      rt::FieldRef(*kesdata::USERFILE_DECL.layout.find(kesm2::kPayrollSetupRightField), kesdata::USERFILE_DECL.buffer())
          .setNumber(1);
    });
  }

  // Opens the export by name as `user`. A refusal is answered; a window that opens, or any other message,
  // ends the run there (the operator has no step for it).
  static DoorOpening open(const std::string& exportName, const std::string& user) {
    kesdata::USERID = user;
    auto op = std::make_shared<support::WatchingOperator>();
    op->answer(std::string(kesm2::kSetupAccessText), "OK");
    DoorOpening seen;
    try {
      rt::OperatorScope scope(op);
      rt::findExport(exportName)->procedure();
    } catch (const rt::ScriptFailure& e) {
      seen.shown = e.what();
    }
    seen.opened = op->opened.size();
    for (const auto& d : op->dialogs()) seen.refusalShown |= d.request.text == kesm2::kSetupAccessText;
    seen.refused = op->usedCount() == 1 && op->dialogs().size() == 1 &&
                   op->dialogs()[0].request.caption == kesm2::kSetupAccessCaption && seen.opened == 0 && seen.shown.empty();
    if (seen.refused) EXPECT_EQ(op->dialogs()[0].request.icon, "Exclamation");
    return seen;
  }

  // Every record of every table of the open company, and the files of the data and settings folders
  // beside the database: what a refused window must leave as it was.
  std::string everything() {
    std::string image;
    sqlite3* db = rt::threadConnection();
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &list, nullptr), SQLITE_OK);
    while (list && sqlite3_step(list) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const std::string& table : tables) {
      image += "[" + table + "]\n";
      sqlite3_stmt* rows = nullptr;
      EXPECT_EQ(sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &rows, nullptr), SQLITE_OK) << table;
      while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(rows); ++i) {
          const void* bytes = sqlite3_column_blob(rows, i);
          image.append(bytes ? static_cast<const char*>(bytes) : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, i)));
          image += '\t';
        }
        image += '\n';
      }
      sqlite3_finalize(rows);
    }
    for (const std::string& folder : {dir, data})
      for (const auto& [name, bytes] : support::folderBytes(folder))
        if (name.rfind("company.db", 0) != 0) image += folder + "/" + name + "\n" + bytes;
    return image;
  }
};

// Each setup export is opened by name by a user without either right, by one with only the payroll setup
// right and by one with both: only the payroll setup windows open for the second, every window for the
// third, and the hubs and the reminders for everyone.
TEST_F(SetupDoorsTest, EverySetupWindowKeepsTheRightOfItsHubButton) {
  const std::vector<rt::ExportInfo> exports = rt::familyExports(kesm2::kSetupFamily);
  ASSERT_FALSE(exports.empty()) << "no setup export in the registry";
  for (const rt::ExportInfo& e : exports) {
    SCOPED_TRACE(e.name);
    const std::optional<SetupRight> right = expectedRight(rt::upper(e.name));
    ASSERT_TRUE(right.has_value()) << "no hub button opens it, it is no option window, and no table names its right";
    struct Who {
      const char* user;
      bool letIn;
    };
    const Who users[] = {
        {"VEW", *right == kesm2::SetupRight::Everyone},
        {"PRO", *right == kesm2::SetupRight::Everyone || *right == kesm2::SetupRight::PayrollSetup},
        {"ADM", true},
    };
    for (const Who& who : users) {
      SCOPED_TRACE(who.user);
      const std::string before = who.letIn ? "" : everything();
      const DoorOpening seen = open(e.name, who.user);
      EXPECT_EQ(seen.refused, !who.letIn) << seen.shown;
      if (who.letIn) EXPECT_FALSE(seen.refusalShown) << seen.shown;
      else EXPECT_EQ(everything(), before);
    }
  }
}

// Every window the payroll setup hub's buttons open and every payroll setup window the payroll module
// registers (found from the hub's buttons and the module's registrations) keeps the payroll setup right
// when it is opened by its export alone: refused to a user without it, with nothing written or recorded,
// and opened for one with it.
TEST_F(SetupDoorsTest, EveryPayrollSetupWindowKeepsThePayrollSetupRight) {
  std::set<std::string> exports;
  for (const kesm2::HubButton& b : kesm2::payrollSetupButtons())
    if (!b.opens.empty()) exports.insert(rt::upper(b.opens));
  for (const std::string& name : mods::payrollSetupExports()) exports.insert(rt::upper(name));
  ASSERT_GE(exports.size(), 10u) << "the payroll setup windows are not found";
  for (const std::string& name : exports) {
    SCOPED_TRACE(name);
    ASSERT_NE(rt::findExport(name), nullptr);
    mods::clearRecordedCalls();
    const std::string before = everything();
    const DoorOpening viewer = open(name, "VEW");
    EXPECT_TRUE(viewer.refused) << viewer.shown;
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(mods::recordedCalls(), std::vector<std::string>{});
    EXPECT_FALSE(open(name, "PRO").refusalShown);
  }
}

// A window opened from inside one a right let in that declares it is not asked again: the payroll
// postings, opened by a user with only the payroll setup right, open the check format picker, which the
// setup right guards when it is opened by its export alone.
TEST_F(SetupDoorsTest, AWindowOpenedFromAnAllowedOneIsNotAskedAgain) {
  EXPECT_TRUE(open("SELECTCHECKFORMAT@F", "PRO").refused);
  kesdata::USERID = "PRO";
  auto op = std::make_shared<support::WatchingOperator>();
  op->press("?CheckFormat").close().press("?Cancel");
  {
    rt::OperatorScope scope(op);
    rt::findExport("UPDATEPRPOSTINGS@F")->procedure();
  }
  op->finish();
  EXPECT_TRUE(op->dialogs().empty());
  EXPECT_EQ(op->opened, (std::vector<std::string>{"Payroll Posting and Paycheck Settings", "Select a Check Format"}));
  // Back outside the postings, the picker is asked for its own right again.
  EXPECT_TRUE(open("SELECTCHECKFORMAT@F", "PRO").refused);
}

}  // namespace
