// A setup window run directly, in its caller's place, saves at its OK only: every setup export of the
// registry (the setup windows' family and the payroll module's setup windows) is run by its name, each of
// its entries and check boxes changed (a text typed, an account cleared, a number, a box ticked or cleared),
// and then closed by its close box, or by its Cancel where it has one. Every table of the data set is as it
// was when the window had opened (a window creates its missing settings row as it opens), read by SQL, but
// the settings row in which the forced vendor and customer defaults keep the user's choices at every close.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kesm2/frame/library.h"
#include "kesm2/setup/options/setup_access.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"
#include "tests/sweep/window_changes.h"

namespace {

// The rows a close may write: the forced defaults' choices.
constexpr const char* kKeptAtClose = " WHERE Report NOT IN ('Force AP Defaults', 'Force AR Defaults')";

// Every row of every table, as SQL reads them, by table.
support::TableImages everyTable() {
  return support::tableImages([](const std::string& table) {
    const bool limits = table == "APLIMITS" || table == "ARLIMITS";
    return "SELECT * FROM \"" + table + "\"" + (limits ? kKeptAtClose : "");
  });
}

class ClosedSetupWindowsSweep : public sweep_support::SampleSweep {
 protected:
  ClosedSetupWindowsSweep() : sweep_support::SampleSweep("closed-setup-windows") {}
};

TEST_F(ClosedSetupWindowsSweep, AWindowRunDirectlyAndClosedWithoutItsOkWritesNothing) {
  kesm2::libraryLoad();
  std::set<std::string> exports;
  for (const rt::ExportInfo& e : rt::familyExports(kesm2::kSetupFamily)) exports.insert(e.name);
  for (const std::string& name : mods::payrollSetupExports()) exports.insert(rt::upper(name));
  kesm2::libraryUnload();
  ASSERT_TRUE(exports.contains("UPDATEDIRECTDEPOSITSETTINGS@F"));

  std::vector<std::string> accounts;
  for (const auto& row : support::sqlRows("SELECT AccountNumber FROM GLMASTER ORDER BY AccountNumber LIMIT 2"))
    accounts.push_back(rt::clip(row.at(0)));
  ASSERT_EQ(accounts.size(), 2u);
  int changed = 0;
  for (const std::string& name : exports) {
    for (const char* leave : {"close box", "?Cancel"}) {
      SCOPED_TRACE(name + ", left by its " + leave);
      std::map<std::string, std::string> before;  // once the window is open
      std::vector<rt::UserAction> changes;
      std::size_t next = 0;
      bool left = false, hasCancel = true;
      support::ExportSweep sweep;
      sweep.deepest = 0;
      sweep.actions = 200;
      sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> {
        if (depth != 0 || left) return std::nullopt;
        if (next == 0 && changes.empty()) {
          before = everyTable();
          changes = sweep_support::changesOf(w, accounts);
          hasCancel = w.find("?Cancel") != nullptr;
        }
        if (next < changes.size()) return changes[next++];
        left = true;
        if (std::string_view(leave) == "?Cancel" && hasCancel) return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = leave};
        return rt::UserAction{.kind = rt::UserAction::Kind::Close};
      };
      // The log of a window's opening is a write of its own.
      const support::SweptRun swept = sweep_support::runInLibrary(
          name, "ADM", globals_, sweep, [] { kesdata::findGlobal("GLO:LOGUSERACTIVITY").setText("0"); });
      for (const std::string& f : swept.failures) ADD_FAILURE() << f;
      changed += static_cast<int>(next);
      if (before.empty()) continue;  // no window waited for the user
      EXPECT_EQ(support::changedTables(before, everyTable()), std::vector<std::string>{}) << "a window closed without its OK wrote";
    }
  }
  EXPECT_GE(changed, 100) << "the windows' entries were not changed";
}

}  // namespace
