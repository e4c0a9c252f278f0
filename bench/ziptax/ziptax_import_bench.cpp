// Importing a ZIP-tax rate file of 50,000 lines (read, checked and posted into a fresh company in one
// transaction) beside SQLite's own CSV import of the same file into a plain table (the sqlite3 program's
// ".import --csv"), in the same run. ImportRateFile reports its time as a ratio to the bare import.
// KESM2_BENCH_ZIPS sets the number of lines.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kesm2/setup/tax/posting/zip_tax_posting.h"
#include "platform/kesdata/company.h"

extern char** environ;

namespace {

constexpr const char* kLayout = "A00C00S00100200300400T00";

double bareSecondsPerLine = 0;

long long lines() {
  const char* env = std::getenv("KESM2_BENCH_ZIPS");
  return env ? std::atoll(env) : 50000;
}

struct Work {
  std::string dir;
  std::string file;
  Work() {
    char pattern[] = "/tmp/kesm2-bench-ziptax-XXXXXX";
    dir = mkdtemp(pattern);
    file = dir + "/rates.csv";
    // 50,000 ZIP codes under 500 tax codes, each code with a state rate and one or two local rates.
    std::ofstream out(file);
    for (long long i = 0; i < lines(); ++i) {
      const int code = static_cast<int>(i % 500);
      out << 10000 + i << ",C" << code << ",7.25," << (code % 4) * 0.25 << "," << (code % 3 == 0 ? "0.5" : "0")
          << ",0,0," << 7.25 + (code % 4) * 0.25 + (code % 3 == 0 ? 0.5 : 0) << "\n";
    }
  }
  ~Work() { std::filesystem::remove_all(dir); }
};

Work& work() {
  static Work w;
  return w;
}

int runProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The bare side: the sqlite3 program imports the file into a plain table of eight columns.
void SqliteCsvImport(benchmark::State& state) {
  const std::string db = work().dir + "/bare.db";
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(db);
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_exec(h, "CREATE TABLE rates (zip TEXT, code TEXT, state REAL, l1 REAL, l2 REAL, l3 REAL, l4 REAL, total REAL)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(h);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    if (runProgram({"sqlite3", db, ".import --csv " + work().file + " rates"}) != 0) state.SkipWithError("sqlite3 failed");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  bareSecondsPerLine = seconds / static_cast<double>(state.iterations() * lines());
  state.SetItemsProcessed(state.iterations() * lines());
}

// Reads, checks and posts the file into a company made fresh for each iteration (outside the timing).
void ImportRateFile(benchmark::State& state) {
  double seconds = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string company = work().dir + "/co" + std::to_string(n++);
    kesdata::createCompany(company);
    kesdata::openCompany(company);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(work().file);
    auto preview = kesm2::tax::readZipTaxFile(in, kLayout, kesm2::tax::FileFormat::Comma, "CA");
    auto result = kesm2::tax::postZipTaxImport(preview);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.ok || result.zipsAdded != lines()) state.SkipWithError(result.message.c_str());
    state.PauseTiming();
    kesdata::closeCompany();
    std::filesystem::remove_all(company);
    state.ResumeTiming();
  }
  const double perLine = seconds / static_cast<double>(state.iterations() * lines());
  if (bareSecondsPerLine > 0) state.counters["ratio_to_bare"] = perLine / bareSecondsPerLine;
  state.counters["lines"] = static_cast<double>(lines());
  state.SetItemsProcessed(state.iterations() * lines());
}

// The bare side first, so that the ratio is known when the import is measured; both twice, interleaved.
BENCHMARK(SqliteCsvImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportRateFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteCsvImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportRateFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
