// Reading the ledger in key order into the record buffer with SET/NEXT, beside a bare sqlite3_step loop
// over the same rows and columns in the same run. KESM2_BENCH_ROWS sets the ledger size (1,000,000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

// Seconds per row of the bare loop, measured first in the same run; SetNextIntoBuffer reports its ratio.
double bareSecondsPerRow = 0;

long long rows() {
  const char* env = std::getenv("KESM2_BENCH_ROWS");
  return env ? std::atoll(env) : 1000000;
}

const rt::FileDecl& ledger() {
  static const rt::FileDecl* file = [] {
    char pattern[] = "/tmp/kesm2-bench-XXXXXX";
    static std::string dir = mkdtemp(pattern);
    kesdata::createCompany(dir, {.sample = true, .scale = rows()});
    std::atexit([] {
      kesdata::closeCompany();
      std::filesystem::remove_all(dir);
    });
    return kesdata::findFile("GLTRANS");
  }();
  return *file;
}

void SetNextIntoBuffer(benchmark::State& state) {
  const rt::FileDecl& f = ledger();
  rt::OPEN(f);
  const rt::Key key = kesdata::GLT_Key::KeyAccountNumber;
  long long n = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    n = 0;
    rt::SET(key);
    for (rt::NEXT(f); rt::ErrorCode() == 0; rt::NEXT(f)) ++n;
    benchmark::DoNotOptimize(f.buffer());
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rt::CLOSE(f);
  if (bareSecondsPerRow > 0 && n > 0)
    state.counters["ratio_to_bare"] = seconds / static_cast<double>(state.iterations() * n) / bareSecondsPerRow;
  state.counters["rows"] = static_cast<double>(n);
  state.SetItemsProcessed(state.iterations() * n);
}

// The baseline: the same query, every column fetched with the sqlite3_column_* call of its type.
void BareSqliteStep(benchmark::State& state) {
  const rt::FileDecl& f = ledger();
  const auto& map = rt::store::tableMap(f);
  sqlite3* db = rt::threadConnection();
  std::string sql = "SELECT \"_pos\",\"_rev\"," + map.columnList + " FROM GLTRANS ORDER BY \"AccountNumber\",\"TransDate\",\"_pos\"";
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  long long n = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    n = 0;
    long long sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      int cols = sqlite3_column_count(stmt);
      for (int i = 0; i < cols; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
          case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, i); break;
          case SQLITE_FLOAT: sum += static_cast<long long>(sqlite3_column_double(stmt, i)); break;
          default: sum += sqlite3_column_bytes(stmt, i) + (sqlite3_column_text(stmt, i) ? 1 : 0); break;
        }
      }
      ++n;
    }
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(sum);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sqlite3_finalize(stmt);
  if (n > 0) bareSecondsPerRow = seconds / static_cast<double>(state.iterations() * n);
  state.counters["rows"] = static_cast<double>(n);
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BareSqliteStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SetNextIntoBuffer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
