// What the sweeps share: an export run by its name as the host runs it, under the walker of
// tests/support/export_sweep.h.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kesm2/frame/library.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/first_records.h"

namespace sweep_support {

// The data library's globals by name, as they are now: each run starts from them.
using Globals = std::vector<std::pair<std::string, std::string>>;
inline Globals globalsNow() {
  Globals globals;
  for (std::string_view name : kesdata::globalNames()) globals.emplace_back(name, kesdata::findGlobal(name).text());
  return globals;
}

// Whether a table of the data set holds one of the company's files (not the store's own bookkeeping).
inline bool companyFileTable(std::string_view table) {
  for (const rt::FileDecl* f : kesdata::allFiles())
    if (f->label == table) return true;
  return false;
}

// A sweep over the sample company: the workstation's settings in the test's folder, the company record
// mirrored into the globals, and those globals kept for every run to start from.
class SampleSweep : public support::CompanyTest {
 protected:
  explicit SampleSweep(std::string_view purpose) : support::CompanyTest(purpose, {.sample = true}) {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    kesdata::INIPATH = dir;
    ASSERT_FALSE(kesdata::mirrorStoredCompanyRecord().failed());
    globals_ = globalsNow();
  }

  Globals globals_;
};

// Runs `body` for `user` as the host runs an export: the globals put back, the library loaded and started
// before it, stopped and unloaded after it (also when it ends on a failure).
inline void inLibrary(const std::string& user, const Globals& globals, const std::function<void()>& body) {
  for (const auto& [global, value] : globals) kesdata::findGlobal(global).setText(value);
  kesdata::USERID = user;
  kesm2::libraryLoad();
  rt::findExport("KESM2:INIT")->procedure();
  struct Stop {
    ~Stop() {
      rt::findExport("KESM2:KILL")->procedure();
      kesm2::libraryUnload();
    }
  } stop;
  body();
}

// Runs the export for `user` as the host does (inLibrary): `handOver` (what a caller sets before the
// call), then the export under the walker.
inline support::SweptRun runInLibrary(const std::string& name, const std::string& user, const Globals& globals,
                                      const support::ExportSweep& sweep, const std::function<void()>& handOver = {}) {
  support::SweptRun swept;
  inLibrary(user, globals, [&] {
    if (handOver) handOver();
    swept = support::sweepExport(name, sweep);
  });
  return swept;
}

// The steps a test takes in the export's own window: each is given the window and its number (1 the first)
// and answers the action to take, or none to let the walker close the window.
using OwnWindowSteps = std::function<std::optional<rt::UserAction>(rt::Window& window, int step)>;

// Runs the export by its name as ADM asked to change a record, as a list or a drill-down asks its form:
// every file's buffer holds its first record (support::loadFirstRecords), GLOBALREQUEST is 2. `steps` are
// taken in the export's own window; each dialog is shown to `dialog`, and answered by `answer` when it
// gives an answer; after `actions` steps every window is closed. What ended the run fails the test.
inline void runChangingFirstRecords(const std::string& name, const Globals& globals, const OwnWindowSteps& steps,
                                    const std::function<void(const rt::DialogRequest&)>& dialog = {},
                                    const std::function<std::optional<rt::DialogAnswer>(const rt::DialogRequest&)>& answer = {},
                                    int actions = 20) {
  support::loadFirstRecords();
  support::ExportSweep sweep;
  sweep.deepest = 0;
  sweep.actions = actions;
  int step = 0;
  sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> { return depth == 0 ? steps(w, ++step) : std::nullopt; };
  sweep.dialog = dialog;
  sweep.answer = answer;
  const support::SweptRun swept = runInLibrary(name, "ADM", globals, sweep, [] { kesdata::GLOBALREQUEST = 2; });
  for (const std::string& f : swept.failures) ADD_FAILURE() << name << ": " << f;
}

}  // namespace sweep_support
