// What the sweeps share: an export run by its name as the host runs it, under the walker of
// tests/support/export_sweep.h.
#pragma once
#include <gtest/gtest.h>

#include <functional>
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

}  // namespace sweep_support
