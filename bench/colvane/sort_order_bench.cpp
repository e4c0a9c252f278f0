// The sort order of a view of many sorted columns (a view imported from a file may have thousands): the
// order the engine builds beside a plain pass over the same columns and levels, in the same run. The
// ratio stays flat as the columns grow when the order's cost grows with the columns, not with their
// square.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/paired.h"
#include "kesm2/colvane/engine/totals.h"
#include "kesm2/colvane/state/report_writer_state.h"

namespace {

using kesm2::rw;

void fillColumns(long long count) {
  auto& used = rw().UsedQueue;
  auto& sorts = rw().SortQueue;
  used.free();
  sorts.free();
  for (long long i = 1; i <= count; ++i) {
    kesm2::clearQueueBuffer(used);
    used.buf.UQColumnName = "Column " + std::to_string(i);
    used.buf.DataQPointer = static_cast<rt::Byte>(i % 40 + 1);
    used.add();
    kesm2::clearQueueBuffer(sorts);
    sorts.buf.SQFieldName = used.buf.UQColumnName;
    sorts.buf.SQSign = "+";
    sorts.buf.SQSort = static_cast<rt::Byte>(i % 10 + 1);
    sorts.add();
  }
}

void BM_SortOrderOfManySortedColumns(benchmark::State& state) {
  const long long count = state.range(0);
  fillColumns(count);
  std::size_t seen = 0;
  bench::comparePaired(
      state,
      {.run =
           [&] {
             // Each column and each level read once.
             for (const auto& c : rw().UsedQueue.rows()) seen += c.UQColumnName.clipped().size();
             for (const auto& l : rw().SortQueue.rows()) seen += l.SQFieldName.clipped().size();
           }},
      {.run = [&] { seen += kesm2::buildSortOrder().size(); }}, count);
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_SortOrderOfManySortedColumns)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
