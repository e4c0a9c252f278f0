// The windows that write the company record, found from the whole registry by what they do, whatever
// registered them: every export is run by its name as a user with every right (ADM), each button of its
// own window pressed (an Apply, a button that opens another window) and then its OK, and one after which
// the company record on file is not what it was (read by SQL) writes it. Each
// is then run by a user without any right (VEW), who types into it and presses its OK as well: he is told
// that he may not work with the setup options, and nothing of the company's is written. A window added
// later the way a future change would add it (a plain registration, opened in its caller's place and
// declared open to every user, or saving the record itself) is refused the same way.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kesm2/setup/options/option_windows.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/callers_place.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/company_save.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/files/userlog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"

namespace company_record_doors {
namespace {

constexpr const char* kSetupRefusal = "This user does not have a sufficient access level to work with these setup options.";
constexpr const char* kSetupCaption = "Insufficient User Access Level";

// The company record on file, with its revision: a rewrite that changed no field shows too.
std::string companyRecord() { return support::sqlText("SELECT _rev, * FROM SYSTEMS"); }

// Every table of the company but the activity log (a refused press may be logged), by SQL, by table.
support::TableImages everyTable() {
  return support::tableImages([](const std::string& table) {
    return table == kesdata::USERLOG_DECL.label || !sweep_support::companyFileTable(table) ? std::string() : "SELECT _rev, * FROM \"" + table + "\"";
  });
}

struct WriterRun {
  std::vector<std::string> windows;
  std::vector<std::pair<std::string, std::string>> messages;  // text, caption
  // Whether the export's own window wrote the company record (a window it opened writes it on its own run).
  bool ownWrite = false;
};

class CompanyRecordDoors : public sweep_support::SampleSweep {
 protected:
  CompanyRecordDoors() : sweep_support::SampleSweep("company-record-doors") {}
  // Runs the export by its name as `user`: its own window is changed (`typed` typed into its entry, else
  // its first check box turned over, else "7" typed into its first entry), then each of its buttons is
  // pressed (its tab shown first; an Apply writes too) but those that add, delete, print, proceed or
  // leave, and then its OK; every other window is walked and closed.
  WriterRun run(const std::string& name, const std::string& user, const std::pair<std::string, std::string>& typed = {}) {
    WriterRun seen;
    support::ExportSweep sweep;
    sweep.deepest = 1;
    sweep.actions = 80;
    std::optional<std::vector<rt::UserAction>> steps;
    // The record as the last step left it, and the depth of the window that took that step.
    std::string last = companyRecord();
    int lastDepth = 0;
    auto noteWrite = [&](int depth) {
      const std::string now = companyRecord();
      if (now != last && lastDepth == 0) seen.ownWrite = true;
      last = now;
      lastDepth = depth;
    };
    sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> {
      noteWrite(depth);
      if (depth != 0) return std::nullopt;
      if (!steps) steps = ownSteps(w, typed);
      if (steps->empty()) return std::nullopt;
      rt::UserAction next = steps->front();
      steps->erase(steps->begin());
      return next;
    };
    sweep.dialog = [&](const rt::DialogRequest& d) { seen.messages.emplace_back(d.text, d.caption); };
    seen.windows = sweep_support::runInLibrary(name, user, globals_, sweep).windows;
    noteWrite(0);
    return seen;
  }

  // The user's steps in the export's own window, as `run` says.
  static std::vector<rt::UserAction> ownSteps(rt::Window& w, const std::pair<std::string, std::string>& typed) {
    std::vector<rt::UserAction> steps;
    if (const std::optional<rt::UserAction> changed = change(w, typed)) steps.push_back(*changed);
    for (const auto& c : w.controls()) {
      if (c->kind() != rt::ControlKind::Button || c->hidden || c->disabled) continue;
      const std::string caption = rt::upper(rt::shownCaption(c->text));
      bool leaves = caption.empty();
      for (const char* word : {"ADD", "INSERT", "DELETE", "PRINT", "PROCEED", "CANCEL", "CLOSE", "OK", "EXIT", "DONE"})
        leaves = leaves || caption.starts_with(word);
      if (leaves) continue;
      // Its tab shown first: the sheet selected with the tab's number among the sheet's tabs.
      for (int parent = c->parent; parent > 0; parent = w.control(parent).parent) {
        const rt::Control& tab = w.control(parent);
        if (tab.kind() != rt::ControlKind::Tab) continue;
        int number = 0;
        for (const auto& other : w.controls())
          if (other->kind() == rt::ControlKind::Tab && other->parent == tab.parent && other->number() <= tab.number()) ++number;
        steps.push_back({.kind = rt::UserAction::Kind::Select, .control = std::string(w.control(tab.parent).equate()), .row = number});
      }
      steps.push_back({.kind = rt::UserAction::Kind::Press, .control = std::string(c->equate())});
    }
    if (w.find("?OK")) steps.push_back({.kind = rt::UserAction::Kind::Press, .control = "?OK"});
    return steps;
  }

  static std::optional<rt::UserAction> change(rt::Window& w, const std::pair<std::string, std::string>& typed) {
    if (!typed.first.empty()) return rt::UserAction{.kind = rt::UserAction::Kind::Set, .control = typed.first, .value = typed.second};
    // A control the user can reach at once: shown, enabled, and on no tab but a first one (shown as the
    // window opens).
    auto firstTab = [&w](const rt::Control& tab) {
      for (const auto& c : w.controls())
        if (c->kind() == rt::ControlKind::Tab && c->parent == tab.parent) return c->number() == tab.number();
      return false;
    };
    auto usable = [&](const rt::Control& c, rt::ControlKind kind) {
      for (int parent = c.parent; parent > 0; parent = w.control(parent).parent)
        if (w.control(parent).kind() == rt::ControlKind::Tab && !firstTab(w.control(parent))) return false;
      return c.kind() == kind && !c.hidden && !c.disabled && !c.readOnly;
    };
    for (const auto& c : w.controls())
      if (usable(*c, rt::ControlKind::Check))
        return rt::UserAction{.kind = rt::UserAction::Kind::Check, .control = c->equate(), .on = !c->checked()};
    for (const auto& c : w.controls())
      if (usable(*c, rt::ControlKind::Entry)) return rt::UserAction{.kind = rt::UserAction::Kind::Set, .control = c->equate(), .value = "7"};
    return std::nullopt;
  }

  // A user without any right ran a window that writes the company record: he was told, and nothing of the
  // company's was written.
  void expectRefused(const std::string& name, const std::pair<std::string, std::string>& typed = {}) {
    SCOPED_TRACE(name + " by VEW");
    const support::TableImages before = everyTable();
    const WriterRun seen = run(name, "VEW", typed);
    EXPECT_NE(std::find(seen.messages.begin(), seen.messages.end(), std::pair<std::string, std::string>{kSetupRefusal, kSetupCaption}),
              seen.messages.end())
        << "not refused";
    EXPECT_EQ(support::changedTables(before, everyTable()), std::vector<std::string>{}) << "a window wrote what a user without the right gave it";
  }

};

TEST_F(CompanyRecordDoors, EveryWindowThatWritesTheCompanyRecordRefusesAUserWithoutTheRight) {
  std::vector<std::string> writers;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || e.summary.starts_with("the same as ")) continue;
    if (run(e.name, "ADM").ownWrite) writers.push_back(e.name);
  }
  const std::set<std::string> found(writers.begin(), writers.end());
  for (const char* named : {"SETUPOPTIONSEQ@F", "SETUPOPTIONSAR@F", "SETUPCOMPANY@F", "SETUPVAT@F", "UPDATEJOURNAL@F",
                            "SETUPPAPERTRAIL@F", "UPDATEPRPOSTINGS@F", "SETUPCOPIESPR@F", "TAILORCURRENTPERIOD@F"})
    EXPECT_TRUE(found.contains(named)) << named << " was not found writing the company record";
  EXPECT_GE(writers.size(), 15u) << "the windows that write the company record";
  for (const std::string& name : writers) expectRefused(name);
}

// Windows that edit the company record registered as a later change might register them, outside the
// setup windows: one run in its caller's place and declared open to every user, one that reads and saves
// the record itself. Each saves what a user with the setup right typed, and nothing for VEW.
TEST_F(CompanyRecordDoors, AWindowRegisteredOutsideTheSetupWindowsWritesTheRecordOnlyBehindTheRight) {
  struct Registered {
    const char* name;
    void (*procedure)();
  };
  const Registered windows[] = {
      {"TESTCALLERSPLACE@F",
       [] { kesdata::openSetupWindow(kesdata::SetupRight::Everyone, kesdata::CompanyBuffer::Read, kesm2::SetupVAT); }},
      {"TESTOWNSAVE@F",
       [] {
         rt::OpenFiles files{&kesdata::SYSTEMS_DECL};
         if (!kesdata::readCompanyRecord().found()) return;
         rt::Window w("Additional Tax Name");
         w.add(rt::ControlKind::Entry, "?SYS:VATDescription").use = rt::ref(kesdata::SYS.VATDescription);
         w.add(rt::ControlKind::Button, "?OK", "&OK");
         w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
         while (auto e = w.accept()) {
           if (!e->is(rt::ev::Accepted)) continue;
           if (e->on("?Cancel") || (e->on("?OK") && kesdata::saveCompanyRecord({.procedure = "Additional Tax Name"}) ==
                                                        kesdata::CompanySave::Saved))
             w.post(rt::ev::CloseWindow);
         }
         w.close();
       }},
  };
  for (const Registered& r : windows) {
    SCOPED_TRACE(r.name);
    rt::registerExport(r.name, r.procedure);
    expectRefused(r.name, {"?SYS:VATDescription", "VEW tax"});
    EXPECT_EQ(support::sqlText("SELECT VATDescription FROM SYSTEMS"), "\n");
    run(r.name, "ADM", {"?SYS:VATDescription", "ADM tax"});
    EXPECT_EQ(support::sqlText("SELECT VATDescription FROM SYSTEMS"), "ADM tax\n");
    support::sqlText("UPDATE SYSTEMS SET VATDescription = '', _rev = _rev + 1");
    rt::unregisterExport(r.name);
  }
}

}  // namespace
}  // namespace company_record_doors
