// What the sweeps share: an export run by its name as the host runs it, under the walker of
// tests/support/export_sweep.h, and the rows of the data set read by SQL beside the code under test.
#pragma once
#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kesm2/frame/library.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/store.h"
#include "tests/support/export_sweep.h"

namespace sweep_support {

// The data library's globals by name, as they are now: each run starts from them.
using Globals = std::vector<std::pair<std::string, std::string>>;
inline Globals globalsNow() {
  Globals globals;
  for (std::string_view name : kesdata::globalNames()) globals.emplace_back(name, kesdata::findGlobal(name).text());
  return globals;
}

// Runs the export for `user` as the host does: the globals put back, the library loaded and started,
// `handOver` (what a caller sets before the call), the export under the walker, the library stopped and
// unloaded.
inline support::SweptRun runInLibrary(const std::string& name, const std::string& user, const Globals& globals,
                                      const support::ExportSweep& sweep, const std::function<void()>& handOver = {}) {
  for (const auto& [global, value] : globals) kesdata::findGlobal(global).setText(value);
  kesdata::USERID = user;
  kesm2::libraryLoad();
  rt::findExport("KESM2:INIT")->procedure();
  if (handOver) handOver();
  support::SweptRun swept = support::sweepExport(name, sweep);
  rt::findExport("KESM2:KILL")->procedure();
  kesm2::libraryUnload();
  return swept;
}

// The rows a query gives on this thread's connection, one line each, the values apart by tabs.
inline std::string sqlRows(const std::string& query) {
  std::string image;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(rt::threadConnection(), query.c_str(), -1, &rows, nullptr) != SQLITE_OK) return "cannot read: " + query;
  while (sqlite3_step(rows) == SQLITE_ROW)
    for (int i = 0; i < sqlite3_column_count(rows); ++i) {
      const auto* text = sqlite3_column_text(rows, i);
      image += text ? reinterpret_cast<const char*>(text) : "";
      image += i + 1 == sqlite3_column_count(rows) ? '\n' : '\t';
    }
  sqlite3_finalize(rows);
  return image;
}

}  // namespace sweep_support
