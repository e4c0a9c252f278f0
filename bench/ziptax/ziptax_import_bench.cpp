// Importing a ZIP-tax rate file of 50,000 lines (read, checked and posted into a fresh company in one
// transaction) beside SQLite's own CSV import of the same file into a plain table (the sqlite3 program's
// ".import --csv"), in the same run. ImportRateFile reports its time as a ratio to the bare import.
// KESM2_BENCH_ZIPS sets the number of lines. ImportPeakMemory reports the memory the import holds at
// its peak beside that of bare SQLite inserts of the same lines, each side in a process of its own.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/temporary_company.h"
#include "kesm2/setup/tax/posting/zip_tax_posting.h"
#include "platform/runtime/store/store.h"

extern char** environ;

namespace {

constexpr const char* kLayout = "Z00C00S00100200300400T00";  // Zip+4, code, state, four locals, total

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
    // 50,000 ZIP codes under 500 tax codes, each code with a state rate and one or two local rates; the
    // ZIP codes take an extension from the 90,001st line on, so that every line stays a valid ZIP code.
    std::ofstream out(file);
    for (long long i = 0; i < lines(); ++i) {
      const int code = static_cast<int>(i % 500);
      char zip[48];
      if (i < 90000) std::snprintf(zip, sizeof zip, "%05lld", 10000 + i);
      else std::snprintf(zip, sizeof zip, "%05lld-%04lld", 10000 + i % 90000, i / 90000);
      out << zip << ",C" << code << ",7.25," << (code % 4) * 0.25 << "," << (code % 3 == 0 ? "0.5" : "0")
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
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<bench::TemporaryCompany> company(std::in_place, "ziptax");
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(work().file);
    auto preview = kesm2::tax::readZipTaxFile(in, kLayout, kesm2::tax::FileFormat::Comma, "CA");
    auto result = kesm2::tax::postZipTaxImport(preview);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.status.ok() || result.zipsAdded != lines()) state.SkipWithError(result.status.message.c_str());
    state.PauseTiming();
    company.reset();
    state.ResumeTiming();
  }
  const double perLine = seconds / static_cast<double>(state.iterations() * lines());
  if (bareSecondsPerLine > 0) state.counters["ratio_to_bare"] = perLine / bareSecondsPerLine;
  state.counters["lines"] = static_cast<double>(lines());
  state.SetItemsProcessed(state.iterations() * lines());
}

// The peak resident memory, in kilobytes, of a child process that makes a fresh company and runs `work`
// in it; -1 when the child failed. A process of its own for each side: the peak of a process only grows,
// so two sides measured in one would hide the lower behind the higher. The child removes its company
// before it ends, and never returns into the benchmark's own code.
long ziptaxPeakKilobytesOf(const std::function<bool()>& work) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    bool ok = false;
    try {
      bench::TemporaryCompany company("ziptax-peak");
      ok = work();
    } catch (...) {
      ok = false;
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// The bare side of the peak: the file's lines split at their commas and inserted into a plain table of
// the same eight columns, in one transaction, through the company's own connection.
bool bareZipInserts() {
  sqlite3* db = rt::threadConnection();
  if (sqlite3_exec(db, "CREATE TABLE bare_rates (zip TEXT, code TEXT, state REAL, l1 REAL, l2 REAL, l3 REAL, l4 REAL, total REAL)",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return false;
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO bare_rates VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", -1, &insert, nullptr) != SQLITE_OK)
    return false;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  std::ifstream in(work().file);
  std::string line;
  bool ok = true;
  while (ok && std::getline(in, line)) {
    std::size_t start = 0;
    for (int column = 1; column <= 8; ++column) {
      const std::size_t comma = std::min(line.find(',', start), line.size());
      const std::string_view field(line.data() + start, comma - start);
      if (column <= 2) sqlite3_bind_text(insert, column, field.data(), static_cast<int>(field.size()), SQLITE_TRANSIENT);
      else sqlite3_bind_double(insert, column, std::strtod(std::string(field).c_str(), nullptr));
      start = std::min(comma + 1, line.size());
    }
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

bool ourZipImport() {
  std::ifstream in(work().file);
  auto preview = kesm2::tax::readZipTaxFile(in, kLayout, kesm2::tax::FileFormat::Comma, "CA");
  const auto result = kesm2::tax::postZipTaxImport(preview);
  return result.status.ok() && result.zipsAdded == lines();
}

// Peak memory above a child that only opens the company, for the bare inserts and for the import, in MB;
// peak_ratio is ours / bare. Repeated, the sides alternating first, and the median of each kept.
void ImportPeakMemory(benchmark::State& state) {
  work();  // the file is written here, before the children are forked, never in them
  std::vector<double> bare, ours;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      const long idle = ziptaxPeakKilobytesOf([] { return true; });
      long b = 0, o = 0;
      if (i % 2 == 0) {
        b = ziptaxPeakKilobytesOf(bareZipInserts);
        o = ziptaxPeakKilobytesOf(ourZipImport);
      } else {
        o = ziptaxPeakKilobytesOf(ourZipImport);
        b = ziptaxPeakKilobytesOf(bareZipInserts);
      }
      if (idle < 0 || b < 0 || o < 0) {
        state.SkipWithError(idle < 0 ? "opening the company failed" : b < 0 ? "the bare inserts failed" : "the import failed");
        return;
      }
      bare.push_back(static_cast<double>(std::max(b - idle, 1L)) / 1024.0);
      ours.push_back(static_cast<double>(std::max(o - idle, 1L)) / 1024.0);
    }
  }
  std::sort(bare.begin(), bare.end());
  std::sort(ours.begin(), ours.end());
  const double b = bare[bare.size() / 2], o = ours[ours.size() / 2];
  state.counters["bare_peak_mb"] = b;
  state.counters["ours_peak_mb"] = o;
  state.counters["peak_ratio"] = o / b;
  state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(work().file)) / (1024.0 * 1024.0);
  state.counters["lines"] = static_cast<double>(lines());
}

// The bare side first, so that the ratio is known when the import is measured; both twice, interleaved.
BENCHMARK(SqliteCsvImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportRateFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteCsvImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportRateFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
