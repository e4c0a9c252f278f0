// Reading the ledger into the record buffer with SET/NEXT, in key order and in file order, beside the
// best-effort bare sqlite3_step loop over the same rows and columns.
#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "bench/store/ledger.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

long long readWithNext(const rt::FileDecl& f, bool keyOrder) {
  long long n = 0;
  if (keyOrder) rt::SET(rt::keyOf(f, "KeyAccountNumber"));
  else rt::SET(f);
  for (rt::NEXT(f); rt::ErrorCode() == 0; rt::NEXT(f)) ++n;
  benchmark::DoNotOptimize(f.buffer());
  return n;
}

void compareReading(benchmark::State& state, bool keyOrder) {
  const rt::FileDecl& f = bench::ledger();
  rt::OPEN(f);
  bench::BareReader bare(rt::threadConnection(), keyOrder ? "\"AccountNumber\",\"TransDate\",\"_pos\"" : "\"_pos\"");
  long long ours = 0, baseline = 0;
  bench::comparePaired(state, {.run = [&] { baseline = bare.readAll(); }}, {.run = [&] { ours = readWithNext(f, keyOrder); }},
                       bench::ledgerRows());
  rt::CLOSE(f);
  if (ours != baseline) state.SkipWithError("the two loops read different numbers of rows");
  state.counters["rows"] = static_cast<double>(ours);
}

void SetNextKeyOrderVsBareStep(benchmark::State& state) { compareReading(state, true); }
void SetNextFileOrderVsBareStep(benchmark::State& state) { compareReading(state, false); }

BENCHMARK(SetNextKeyOrderVsBareStep)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SetNextFileOrderVsBareStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
