// Builds the current view's rows through the report writer's own ViewReport, as a user's "View" does,
// and closes the result window at once: what a view benchmark times on the report writer's side; and
// compares such a view with SQLite's own query giving the same rows.
#pragma once
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bench/paired.h"
#include "platform/runtime/store/store.h"

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/read_projection.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/scripted.h"

namespace bench {

inline void viewThroughViewReport(std::string_view reportType) {
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->idle().press("?Cancel");
  rt::OperatorScope scope(op);
  kesdata::REPORTFILTER = reportType;
  kesm2::rw().ViewMode = "V";
  kesm2::BuildAvailableQueue();
  kesm2::rw().DataQueue.free();
  kesm2::ViewReport();
}

// The value of slot 1-40 of result row `position`, read where the row is kept (as a reader of a few
// columns reads a row), not by taking the whole 3 KB row: a number slot's number, a text slot's text as
// a number, both as the slot's field converts it.
class ResultSlot {
 public:
  explicit ResultSlot(int slot)
      : offset_(kesm2::slotOffset(slot)),
        length_(kesm2::isTextSlot(slot) ? sizeof(rt::Str<100>) : sizeof(rt::Real)),
        value_(*kesm2::DataQueueRecord::layout().find("DQ" + std::to_string(slot)), &scratch_) {}
  ResultSlot(const ResultSlot&) = delete;  // its field reads its own scratch row
  ResultSlot& operator=(const ResultSlot&) = delete;
  double number(std::size_t position) {
    kesm2::rw().DataQueue.readAt(position, offset_, reinterpret_cast<char*>(&scratch_) + offset_, length_);
    return value_.real();
  }

 private:
  kesm2::DataQueueRecord scratch_{};
  std::size_t offset_, length_;
  rt::FieldRef value_;
};

inline long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Lowers the peak to the memory in use now, so that the next peakKilobytes() is the highest since (making
// the company before a view peaks higher than the view itself).
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A view beside the query that gives the same rows. Result has `rows` and compares equal when both sides
// gave the same rows (counts and checksums).
template <class Result>
struct ViewBesideQuery {
  const char* sql;
  std::function<Result(sqlite3_stmt*)> query;  // steps the prepared query through (and resets it)
  std::function<Result()> view;
  long long items;                             // per run: the unit of the per-item microseconds
  const char* unit = "rows";                   // what the per-second and memory figures count
  long long counted = 0;                       // how many of them per run; 0: the result's rows
  std::function<void(sqlite3_stmt*)> bind = {};
};

// The first run of each side alone, for the peak memory it adds to what was in use when it started,
// then the paired runs. KESM2_BENCH_READ_WHOLE=1 has the view read whole records (no reading in
// part), for a figure of the same build before and after; counters: rows, <unit>_per_s and peak MB per 1,000,000 <unit> of each
// side. Different rows, or none, end the benchmark with an error.
template <class Result>
void compareViewWithQuery(benchmark::State& state, const ViewBesideQuery<Result>& pair) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(rt::threadConnection(), pair.sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(rt::threadConnection()));
    return;
  }
  if (pair.bind) pair.bind(stmt);
  const char* whole = std::getenv("KESM2_BENCH_READ_WHOLE");
  kesm2::setReadProjection(whole == nullptr || std::string_view(whole) != "1");
  resetPeak();
  long mark = peakKilobytes();
  Result baseline = pair.query(stmt);
  const long baselineAdded = peakKilobytes() - mark;
  resetPeak();
  mark = peakKilobytes();
  Result ours = pair.view();
  const long oursAdded = peakKilobytes() - mark;
  comparePaired(state, {.run = [&] { baseline = pair.query(stmt); }}, {.run = [&] { ours = pair.view(); }}, pair.items);
  sqlite3_finalize(stmt);
  if (!(ours == baseline) || ours.rows == 0) state.SkipWithError("the view and the SELECT gave different rows");
  const double counted = static_cast<double>(pair.counted > 0 ? pair.counted : ours.rows);
  const std::string unit = pair.unit;
  state.counters["rows"] = static_cast<double>(ours.rows);
  state.counters["ours_" + unit + "_per_s"] = counted / (state.counters["ours_ms"] / 1e3);
  state.counters["baseline_" + unit + "_per_s"] = counted / (state.counters["baseline_ms"] / 1e3);
  state.counters["ours_peak_mb_per_1M_" + unit] = counted > 0 ? static_cast<double>(oursAdded) / 1024.0 * 1e6 / counted : 0;
  state.counters["baseline_peak_mb_per_1M_" + unit] = counted > 0 ? static_cast<double>(baselineAdded) / 1024.0 * 1e6 / counted : 0;
}

}  // namespace bench
