// A three-clause report filter over bound fields, evaluated per record, beside the same predicate
// written in C++ in the same run. The figure is the ratio of the two per-record times.
#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/expr/expression.h"

namespace {

#define BENCH_GLT_FIELDS(X)          \
  X(STRING, AccountNumber, 12, 0, 0) \
  X(STRING, JournalID, 3, 0, 0)      \
  X(DECIMAL, Amount, 15, 2, 0)       \
  X(BYTE, FiscalPeriod, 0, 0, 0)
RT_RECORD(BenchRecord, BENCH_GLT_FIELDS);
RT_RECORD_LAYOUT(BenchRecord, BENCH_GLT_FIELDS)

constexpr int kRows = 1'000'000;
constexpr const char* kJournals[] = {"AR", "AP", "GJ", "PR"};

// Moves the record to row i of a synthetic ledger.
void loadRow(BenchRecord& r, int i) {
  r.JournalID = kJournals[i % 4];
  r.Amount = rt::Decimal::fromUnscaled((i * 7919LL) % 100000 - 20000, 2);
  r.FiscalPeriod = static_cast<rt::Byte>(1 + i % 12);
}

constexpr const char* kFilter = "GLT:Amount > 100 AND GLT:JournalID = 'AR' AND GLT:FiscalPeriod >= 3";

// The rows of the synthetic ledger that pass the filter written in C++.
long cppPasses(BenchRecord& rec) {
  const rt::Decimal limit(100);
  long passed = 0;
  for (int i = 0; i < kRows; ++i) {
    loadRow(rec, i);
    if (rec.Amount.value() > limit && rec.JournalID == "AR" && rec.FiscalPeriod >= 3) ++passed;
  }
  return passed;
}

// The same rows through the compiled expression over the bound record.
long expressionPasses(BenchRecord& rec, rt::Expression& e) {
  long passed = 0;
  for (int i = 0; i < kRows; ++i) {
    loadRow(rec, i);
    bool pass = false;
    e.test(pass);
    passed += pass;
  }
  return passed;
}

// The ratio is gross: both loops move the record to the next row the same way, and that cost stays in
// both sides rather than being subtracted from two totals.
void ExpressionFilterVsCppPredicate(benchmark::State& state) {
  BenchRecord rec;
  rt::ExprContext ctx;
  ctx.bindRecord("GLT", BenchRecord::layout(), &rec);
  rt::Expression e(kFilter, ctx);
  long cpp = 0, expr = 0;
  bench::comparePaired(state, {.run = [&] { cpp = cppPasses(rec); }}, {.run = [&] { expr = expressionPasses(rec, e); }}, kRows);
  if (cpp != expr) state.SkipWithError("the filter and the predicate passed different rows");
  state.counters["passed"] = static_cast<double>(expr);
}

BENCHMARK(ExpressionFilterVsCppPredicate)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
