// The payroll views' figures, each view built by ViewReport as a user opens it beside SQLite's own query
// giving the same rows in the same order; rows per second of both, their ratio, and the peak memory of
// each side per 1,000,000 rows.
// - "Earnings Detail" over KESM2_BENCH_ROWS checks (1,000,000 by default) from the sample generator, with
//   three deduction columns (each the sum of the check's lines of one deduction) and two sort levels
//   (employee, then check number); the query groups the deduction sums per check.
// - "Deduction Detail" over KESM2_BENCH_ROWS deduction lines (a third as many checks), filtered by
//   "{Amount} > 100 AND {Deduction Number} = 3", with the same two sort levels; the query joins each line
//   to its check and deduction.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/paired.h"
#include "bench/stored_view.h"
#include "bench/temporary_company.h"
#include "bench/view_run.h"
#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/sample_payroll.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

using namespace kesdata;

long long benchChecks() {
  const char* env = std::getenv("KESM2_BENCH_ROWS");
  return env ? std::atoll(env) : 1000000;
}

// The sample company with `checks` checks added, made once per run and size in a temporary folder and
// removed at exit; the company of another size is closed and removed first.
void payrollCompany(long long checks) {
  bench::temporaryCompany("payroll-" + std::to_string(checks), {.sample = true},
                          [checks] { kesdata::writePayrollChecks(checks); });
}

void storeEarningsView() {
  const bench::StoredColumn columns[] = {
      {.field = "Employee ID", .picture = "@n_5", .sort = "+1"},       {.field = "Check Number", .picture = "@s10", .sort = "+2"},
      {.field = "Gross Pay", .picture = "@n-15.2"},                      {.field = "Health Insurance", .picture = "@n-15.2", .userDef = "1"},
      {.field = "401(k)", .picture = "@n-15.2", .userDef = "2"},         {.field = "Union Dues", .picture = "@n-15.2", .userDef = "3"}};
  bench::storeView("Earnings Detail", "Earnings Detail", "", columns);
}

struct Result {
  long long rows = 0;
  long long deductionCents = 0;  // the three deduction columns summed over every row
  long long lastEmployee = 0;
  bool operator==(const Result&) const = default;
};

Result buildThroughViewReport() {
  bench::viewThroughViewReport("Earnings Detail");
  Result r;
  auto& data = kesm2::rw().DataQueue;
  r.rows = static_cast<long long>(data.records());
  int slots[3] = {0, 0, 0}, employee = 0;
  for (const kesm2::UsedQueueRecord& c : kesm2::rw().UsedQueue.rows()) {
    if (c.UQFieldName == "Health Insurance") slots[0] = c.DataQPointer;
    if (c.UQFieldName == "401(k)") slots[1] = c.DataQPointer;
    if (c.UQFieldName == "Union Dues") slots[2] = c.DataQPointer;
    if (c.UQFieldName == "Employee ID") employee = c.DataQPointer;
  }
  bench::ResultSlot deductions[3] = {bench::ResultSlot(slots[0]), bench::ResultSlot(slots[1]), bench::ResultSlot(slots[2])};
  for (std::size_t i = 1; i <= data.records(); ++i)
    for (bench::ResultSlot& d : deductions) r.deductionCents += std::llround(d.number(i) * 100);
  if (r.rows > 0) r.lastEmployee = std::llround(bench::ResultSlot(employee).number(data.records()));
  data.free();
  return r;
}

constexpr const char* kSelect =
    "SELECT t.\"EmployeeID\", t.\"CheckNo\", t.\"GrossPay\", "
    "COALESCE(SUM(CASE WHEN d.\"DedNumber\" = 1 THEN d.\"Amount\" END), 0), "
    "COALESCE(SUM(CASE WHEN d.\"DedNumber\" = 2 THEN d.\"Amount\" END), 0), "
    "COALESCE(SUM(CASE WHEN d.\"DedNumber\" = 3 THEN d.\"Amount\" END), 0) "
    "FROM PRTRANS t LEFT JOIN PRTDED d ON d.\"TransID\" = t.\"TransID\" GROUP BY t.\"TransID\" "
    "ORDER BY t.\"EmployeeID\", t.\"CheckNo\", t.\"TransID\"";

Result select(sqlite3_stmt* stmt) {
  Result r;
  long long sum = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    sum += sqlite3_column_bytes(stmt, 1) + sqlite3_column_int64(stmt, 2);
    r.deductionCents += sqlite3_column_int64(stmt, 3) + sqlite3_column_int64(stmt, 4) + sqlite3_column_int64(stmt, 5);
    r.lastEmployee = sqlite3_column_int64(stmt, 0);
    ++r.rows;
  }
  sqlite3_reset(stmt);
  benchmark::DoNotOptimize(sum);
  return r;
}

void EarningsDetailVsSelect(benchmark::State& state) {
  payrollCompany(benchChecks());
  kesdata::USERID = "ADM";
  kesm2::rw().initialise();
  storeEarningsView();
  bench::compareViewWithQuery<Result>(state, {.sql = kSelect, .query = select, .view = buildThroughViewReport, .items = benchChecks()});
}

BENCHMARK(EarningsDetailVsSelect)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Deduction Detail ----

constexpr const char* kDeductionFilter = "{Amount} > 100 AND {Deduction Number} = 3";

void storeDeductionView() {
  const bench::StoredColumn columns[] = {{.field = "Employee ID", .picture = "@n_5", .sort = "+1"},
                                         {.field = "Check Number", .picture = "@s10", .sort = "+2"},
                                         {.field = "Description", .picture = "@s25"},
                                         {.field = "Amount", .picture = "@n-15.2"}};
  bench::storeView("Deduction Detail", "Deduction Detail", kDeductionFilter, columns);
}

struct LineResult {
  long long rows = 0;
  long long amountCents = 0;  // the amount column summed over every row
  long long lastEmployee = 0;
  bool operator==(const LineResult&) const = default;
};

LineResult deductionLinesThroughViewReport() {
  bench::viewThroughViewReport("Deduction Detail");
  LineResult r;
  auto& data = kesm2::rw().DataQueue;
  r.rows = static_cast<long long>(data.records());
  int amount = 0, employee = 0;
  for (const kesm2::UsedQueueRecord& c : kesm2::rw().UsedQueue.rows()) {
    if (c.UQFieldName == "Amount") amount = c.DataQPointer;
    if (c.UQFieldName == "Employee ID") employee = c.DataQPointer;
  }
  bench::ResultSlot amounts(amount);
  for (std::size_t i = 1; i <= data.records(); ++i) r.amountCents += std::llround(amounts.number(i) * 100);
  if (r.rows > 0) r.lastEmployee = std::llround(bench::ResultSlot(employee).number(data.records()));
  data.free();
  return r;
}

// The lines the filter passes (amounts are kept in cents), each with its check and its deduction's
// description, in the view's order: by employee, check number, then reading order (check, line).
constexpr const char* kDeductionSelect =
    "SELECT t.\"EmployeeID\", t.\"CheckNo\", COALESCE(p.\"Description\", 'Not Found'), d.\"Amount\" "
    "FROM PRTDED d JOIN PRTRANS t ON t.\"TransID\" = d.\"TransID\" LEFT JOIN PRDED p ON p.\"DedNumber\" = d.\"DedNumber\" "
    "WHERE d.\"Amount\" > 10000 AND d.\"DedNumber\" = 3 "
    "ORDER BY t.\"EmployeeID\", t.\"CheckNo\", d.\"TransID\", d.\"RecordID\"";

LineResult selectLines(sqlite3_stmt* stmt) {
  LineResult r;
  long long sum = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    sum += sqlite3_column_bytes(stmt, 1) + sqlite3_column_bytes(stmt, 2);
    r.amountCents += sqlite3_column_int64(stmt, 3);
    r.lastEmployee = sqlite3_column_int64(stmt, 0);
    ++r.rows;
  }
  sqlite3_reset(stmt);
  benchmark::DoNotOptimize(sum);
  return r;
}

void DeductionDetailVsSelect(benchmark::State& state) {
  payrollCompany((benchChecks() + 2) / 3);
  kesdata::USERID = "ADM";
  kesm2::rw().initialise();
  storeDeductionView();
  bench::compareViewWithQuery<LineResult>(state, {.sql = kDeductionSelect,
                                                  .query = selectLines,
                                                  .view = deductionLinesThroughViewReport,
                                                  .items = benchChecks(),
                                                  .unit = "lines",
                                                  .counted = benchChecks()});
  state.counters["lines_read"] = static_cast<double>(benchChecks());
}

BENCHMARK(DeductionDetailVsSelect)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
