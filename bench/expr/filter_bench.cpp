// A three-clause report filter over bound fields, evaluated per record, beside the same predicate
// written in C++ in the same run. The figure is the ratio of the two per-record times.
#include <benchmark/benchmark.h>

#include <chrono>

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

void BM_CppPredicate(benchmark::State& state) {
  BenchRecord rec;
  const rt::Decimal limit(100);
  for (auto _ : state) {
    long passed = 0;
    for (int i = 0; i < kRows; ++i) {
      loadRow(rec, i);
      if (rec.Amount.value() > limit && rec.JournalID == "AR" && rec.FiscalPeriod >= 3) ++passed;
    }
    benchmark::DoNotOptimize(passed);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ExpressionFilter(benchmark::State& state) {
  BenchRecord rec;
  rt::ExprContext ctx;
  ctx.bindRecord("GLT", BenchRecord::layout(), &rec);
  rt::Expression e("GLT:Amount > 100 AND GLT:JournalID = 'AR' AND GLT:FiscalPeriod >= 3", ctx);
  for (auto _ : state) {
    long passed = 0;
    for (int i = 0; i < kRows; ++i) {
      loadRow(rec, i);
      bool pass = false;
      e.test(pass);
      passed += pass;
    }
    benchmark::DoNotOptimize(passed);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The loop alone (moving the record), to read both figures net of it.
void BM_LoadRowOnly(benchmark::State& state) {
  BenchRecord rec;
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      loadRow(rec, i);
      benchmark::DoNotOptimize(rec);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Both loops in one run, reported as evaluations per second and the ratio expression / C++ (net of the
// record moves, which both share).
void BM_FilterRatio(benchmark::State& state) {
  BenchRecord rec;
  rt::ExprContext ctx;
  ctx.bindRecord("GLT", BenchRecord::layout(), &rec);
  rt::Expression e("GLT:Amount > 100 AND GLT:JournalID = 'AR' AND GLT:FiscalPeriod >= 3", ctx);
  const rt::Decimal limit(100);
  using Clock = std::chrono::steady_clock;
  double load = 0, cpp = 0, expr = 0;
  long agree = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kRows; ++i) {
      loadRow(rec, i);
      benchmark::DoNotOptimize(rec);
    }
    auto t1 = Clock::now();
    long a = 0, b = 0;
    for (int i = 0; i < kRows; ++i) {
      loadRow(rec, i);
      if (rec.Amount.value() > limit && rec.JournalID == "AR" && rec.FiscalPeriod >= 3) ++a;
    }
    auto t2 = Clock::now();
    for (int i = 0; i < kRows; ++i) {
      loadRow(rec, i);
      bool pass = false;
      e.test(pass);
      b += pass;
    }
    auto t3 = Clock::now();
    load += std::chrono::duration<double>(t1 - t0).count();
    cpp += std::chrono::duration<double>(t2 - t1).count();
    expr += std::chrono::duration<double>(t3 - t2).count();
    agree += a == b;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["expr_evals_per_s"] = kRows * n / (expr - load);
  state.counters["cpp_evals_per_s"] = kRows * n / (cpp - load);
  state.counters["ratio_net"] = (expr - load) / (cpp - load);
  state.counters["ratio_gross"] = expr / cpp;
  state.counters["same_rows"] = static_cast<double>(agree) / n;
}

BENCHMARK(BM_FilterRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadRowOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CppPredicate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpressionFilter)->Unit(benchmark::kMillisecond);

}  // namespace
