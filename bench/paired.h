// Paired runs: a path of ours beside a baseline doing the same work, measured in the same run, reported as
// the ratio ours / baseline. One repetition runs both sides once, the side that goes first alternating, so
// that a change in the machine's load (other builds on a shared machine, clock frequency) falls on both;
// the figures are the minimum and the median of the ratio over the repetitions.
//
//   void BM_Reading(benchmark::State& state) {
//     bench::comparePaired(state, {.run = [] { bareLoop(); }}, {.run = [] { ourLoop(); }}, rows);
//   }
//   BENCHMARK(BM_Reading)->Iterations(1)->Unit(benchmark::kMillisecond);
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Side {
  std::function<void()> run;     // timed
  std::function<void()> before = {};  // not timed, before each run (start a transaction, move a file aside)
  std::function<void()> after = {};   // not timed, after each run (roll the transaction back)
};

// A count a benchmark takes from the environment variable `name` when it gives one above 0, else `fallback`.
inline long long countFromEnvironment(const char* name, long long fallback) {
  const char* env = std::getenv(name);
  const long long n = env ? std::atoll(env) : 0;
  return n > 0 ? n : fallback;
}

// Repetitions: 7, or KESM2_BENCH_REPETITIONS when it gives 5 or more.
inline int repetitions() {
  const char* env = std::getenv("KESM2_BENCH_REPETITIONS");
  int n = env ? std::atoi(env) : 0;
  return n >= 5 ? n : 7;
}

// Runs the pair `repetitions()` times inside the benchmark's single iteration (register it with
// ->Iterations(1)) and reports ratio_min, ratio_median, the median milliseconds of each side and, when
// `items` is given, the median microseconds per item of each side.
inline void comparePaired(benchmark::State& state, const Side& baseline, const Side& ours, long long items = 0) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> cpuBase, cpuOwn;
  auto cpuNow = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  auto timed = [&](const Side& side) {
    if (side.before) side.before();
    auto start = Clock::now();
    const double cpuStart = cpuNow();
    side.run();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    (&side == &baseline ? cpuBase : cpuOwn).push_back(cpuNow() - cpuStart);
    if (side.after) side.after();
    return seconds;
  };
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  std::vector<double> base, own, ratio;
  for (auto _ : state) {
    for (int i = 0, n = repetitions(); i < n; ++i) {
      double b = 0, o = 0;
      if (i % 2 == 0) {
        b = timed(baseline);
        o = timed(ours);
      } else {
        o = timed(ours);
        b = timed(baseline);
      }
      base.push_back(b);
      own.push_back(o);
      ratio.push_back(o / b);
    }
  }
  state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
  state.counters["ratio_median"] = median(ratio);
  state.counters["baseline_ms"] = median(base) * 1e3;
  state.counters["ours_ms"] = median(own) * 1e3;
  state.counters["repetitions"] = static_cast<double>(ratio.size());
  state.counters["baseline_cpu_ms"] = median(cpuBase) * 1e3;
  state.counters["ours_cpu_ms"] = median(cpuOwn) * 1e3;
  if (items > 0) {
    state.counters["baseline_us_per_item"] = median(base) * 1e6 / static_cast<double>(items);
    state.counters["ours_us_per_item"] = median(own) * 1e6 / static_cast<double>(items);
  }
}

}  // namespace bench
