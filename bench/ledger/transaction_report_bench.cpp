// The report writer's headline figure: a "Transaction Report" view over the whole sample ledger, with a
// one-year filter (and the second half of that year, its bounds written with DATE() as the filter editor
// writes them, so that the key range scan must fold them to day numbers to read only those rows), two sort levels (account, then date), a subtotal on the account, a total and a running
// total of the signed amount, built by ViewReport as a user opens it; beside SQLite's own query giving the
// same rows in the same order (WHERE, ORDER BY, and a window function for the running total). Reports
// rows per second of both, their ratio, and the peak memory the build adds per 1,000,000 rows.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cmath>
#include <string>

#include "bench/paired.h"
#include "bench/stored_view.h"
#include "bench/view_run.h"
#include "bench/store/ledger.h"
#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

using namespace kesdata;

// The sample's ledger runs from 2 April 2020 for a year.
constexpr long kFrom = 80084;
constexpr long kTo = 80084 + 364;
// 1 October 2020 to 31 March 2021.
constexpr long kHalfFrom = 80084 + 182;
constexpr long kHalfTo = 80084 + 363;
constexpr const char* kHalfFilter = "{Transaction Date} >= DATE(10,1,2020) AND {Transaction Date} <= DATE(3,31,2021)";

void storeView(const std::string& filter) {
  const bench::StoredColumn columns[] = {{.field = "Account", .picture = "@s12", .sort = "+1", .subtotal = 1},
                                         {.field = "Transaction Date", .picture = "@d1", .sort = "+2"},
                                         {.field = "Record Number", .picture = "@n9"},
                                         {.field = "Amount", .picture = "@n-15.2", .total = 1},
                                         {.field = "Debit Amount", .picture = "@n-17.2", .heading = "Running", .running = "Amount"}};
  bench::storeView("Transaction Report", "Ledger for the year", filter, columns);
}

struct Result {
  long long rows = 0;
  long long lastRunningCents = 0;
  bool operator==(const Result&) const = default;
};

Result buildThroughViewReport() {
  bench::viewThroughViewReport("Transaction Report");
  Result r;
  auto& data = kesm2::rw().DataQueue;
  // The last row is the totals row.
  r.rows = static_cast<long long>(data.records()) - 1;
  if (r.rows > 0) {
    int running = 0;
    for (const kesm2::UsedQueueRecord& c : kesm2::rw().UsedQueue.rows())
      if (c.UQColumnName == "Running") running = c.DataQPointer;
    kesm2::DataQueueRecord last = data.row(static_cast<std::size_t>(r.rows));
    const rt::FieldRef value = rt::fieldOf(last, "DQ" + std::to_string(running));
    r.lastRunningCents = std::llround(value.real() * 100);
  }
  data.free();
  return r;
}

constexpr const char* kSelect =
    "SELECT g.\"AccountNumber\", g.\"TransDate\", g.\"RecordID\", "
    "CASE WHEN g.\"CreditDebit\" = 'D' THEN g.\"Amount\" ELSE -g.\"Amount\" END, "
    "sum(CASE WHEN g.\"CreditDebit\" = 'D' THEN g.\"Amount\" ELSE -g.\"Amount\" END) "
    "OVER (ORDER BY g.\"AccountNumber\", g.\"TransDate\", g.\"_pos\" ROWS UNBOUNDED PRECEDING) "
    "FROM GLTRANS g WHERE g.\"TransDate\" >= ?1 AND g.\"TransDate\" <= ?2 "
    "ORDER BY g.\"AccountNumber\", g.\"TransDate\", g.\"_pos\"";

Result select(sqlite3_stmt* stmt) {
  Result r;
  long long sum = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    sum += sqlite3_column_bytes(stmt, 0) + sqlite3_column_int64(stmt, 1) + sqlite3_column_int64(stmt, 2) + sqlite3_column_int64(stmt, 3);
    r.lastRunningCents = sqlite3_column_int64(stmt, 4);
    ++r.rows;
  }
  sqlite3_reset(stmt);
  benchmark::DoNotOptimize(sum);
  return r;
}

void compareDateRange(benchmark::State& state, const std::string& filter, long from, long to) {
  bench::ledger();
  kesdata::USERID = "ADM";
  kesm2::rw().initialise();
  storeView(filter);
  bench::compareViewWithQuery<Result>(state, {.sql = kSelect,
                                              .query = select,
                                              .view = buildThroughViewReport,
                                              .items = bench::ledgerRows(),
                                              .bind = [from, to](sqlite3_stmt* stmt) {
                                                sqlite3_bind_int64(stmt, 1, from);
                                                sqlite3_bind_int64(stmt, 2, to);
                                              }});
}

void TransactionReportYearVsSelect(benchmark::State& state) {
  compareDateRange(state, "{Transaction Date} >= " + std::to_string(kFrom) + " and {Transaction Date} <= " + std::to_string(kTo), kFrom, kTo);
}

void TransactionReportHalfYearByDateVsSelect(benchmark::State& state) { compareDateRange(state, kHalfFilter, kHalfFrom, kHalfTo); }

BENCHMARK(TransactionReportYearVsSelect)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TransactionReportHalfYearByDateVsSelect)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
