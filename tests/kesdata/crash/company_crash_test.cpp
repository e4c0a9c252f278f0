// A company creation killed at any moment leaves either no data set, so that creating it again succeeds,
// or a whole one; never a half-made company.db.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace kesdata;
using Clock = std::chrono::steady_clock;

// Small enough to keep the test short; the same code makes a company of millions of rows.
constexpr long long kScale = 20000;

// Creates the sample company in `dir` in a child process, killed with SIGKILL after `killAfter` when one
// is given. Returns how long the child ran; *finished says whether it ended on its own with success.
std::chrono::microseconds createInChild(const std::string& dir, std::chrono::microseconds killAfter, bool* finished) {
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    try {
      createCompany(dir, {.sample = true, .scale = kScale});
      closeCompany();
    } catch (const std::exception&) {
      _exit(3);
    }
    _exit(0);
  }
  if (killAfter.count() > 0) {
    std::this_thread::sleep_for(killAfter);
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  *finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the creation failed on its own";
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

std::string integrity(const std::string& db) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &stmt, nullptr);
  std::string result = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "unreadable";
  sqlite3_finalize(stmt);
  sqlite3_close(h);
  return result;
}

TEST(CompanyCrash, KilledCreationLeavesNothingOrAWholeCompany) {
  support::TempDir temp("crash");
  const std::string dir = temp.path();
  const std::string db = temp / kCompanyDatabase;
  bool finished = false;
  // One creation to the end gives the span over which the kills are spread.
  auto whole = createInChild(dir, {}, &finished);
  ASSERT_TRUE(finished);
  std::filesystem::remove(db);
  // Kills in the first 20 ms (the folder and the file being made), then at random over the whole span.
  std::vector<std::chrono::microseconds> kills;
  for (int ms : {1, 3, 6, 10, 15, 20}) kills.emplace_back(ms * 1000);
  std::mt19937 rng(11);
  std::uniform_int_distribution<long long> over(1, whole.count() + whole.count() / 5);
  for (int i = 0; i < 18; ++i) kills.emplace_back(over(rng));
  int killedBeforeTheEnd = 0, whole_companies = 0;
  for (auto after : kills) {
    SCOPED_TRACE("killed after " + std::to_string(after.count()) + " us");
    createInChild(dir, after, &finished);
    if (!finished) ++killedBeforeTheEnd;
    if (!std::filesystem::exists(db)) continue;
    // A company.db is a whole company: it opens, holds every ledger row and passes SQLite's check.
    ++whole_companies;
    ASSERT_NO_THROW(openCompany(dir));
    rt::OPEN(*findFile("GLTRANS"));
    EXPECT_EQ(rt::RECORDS(*findFile("GLTRANS")), kScale);
    closeCompany();
    EXPECT_EQ(integrity(db), "ok");
    std::filesystem::remove(db);
  }
  EXPECT_GE(killedBeforeTheEnd, 6) << "too few kills landed during the creation";
  RecordProperty("killed_before_the_end", killedBeforeTheEnd);
  RecordProperty("whole_companies", whole_companies);
  // Whatever the kills left, the folder takes a new company, and nothing of the killed ones stays behind.
  ASSERT_NO_THROW(createCompany(dir, {.sample = true, .scale = 10}));
  closeCompany();
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{kCompanyDatabase});
}

}  // namespace
