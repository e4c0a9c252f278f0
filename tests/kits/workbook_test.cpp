// The spreadsheet kit's workbook file: a save killed midway leaves its temporary file beside the workbook,
// no longer locked, and the next save in that folder removes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "platform/kits/spreadsheet/oi_excel.h"
#include "tests/support/child_signal.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Run only as the child of the test below: fills a workbook that takes a while to save, says so, saves it
// into the folder KESM2_WORKBOOK_CHILD_DIR names, and waits to be killed.
TEST(WorkbookChild, DISABLED_SaveALargeWorkbook) {
  const char* dir = std::getenv("KESM2_WORKBOOK_CHILD_DIR");
  if (!dir || !std::getenv("KESM2_WORKBOOK_CHILD_PIPE")) GTEST_SKIP() << "runs only as the child of a killed save";
  kits::OiExcel book;
  ASSERT_TRUE(book.Init());
  ASSERT_TRUE(book.NewWorkbook());
  for (int row = 1; row <= 150000; ++row) {
    const std::string n = std::to_string(row);
    book.WriteToCell("Line " + n + " of the ledger", "A" + n);
    book.WriteNumberToCell(row * 1.25, "B" + n);
    book.WriteToCell("Job " + n, "C" + n);
    book.WriteNumberToCell(row, "D" + n);
  }
  ASSERT_TRUE(support::tellParent("KESM2_WORKBOOK_CHILD_PIPE"));
  book.SaveAs(std::string(dir) + "/ADMColvane", kits::kXlOpenXMLWorkbook);
  support::waitToBeKilled();
}

TEST(Workbook, ASaveKilledMidwayLeavesAFileTheNextSaveInTheFolderRemoves) {
  support::TempDir dir("workbook");
  support::ChildSignal filled;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    filled.inChild("KESM2_WORKBOOK_CHILD_PIPE");
    setenv("KESM2_WORKBOOK_CHILD_DIR", dir.path().c_str(), 1);
    execl("/proc/self/exe", "test_kits", "--gtest_also_run_disabled_tests",
          "--gtest_filter=WorkbookChild.DISABLED_SaveALargeWorkbook", static_cast<char*>(nullptr));
    _exit(127);
  }
  filled.inParent();
  const bool saving = filled.childReached();
  // Killed as soon as its temporary file is there: writing 600,000 cells takes far longer than a look.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  while (saving && entries(dir.path()).empty() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(saving) << "the child never filled its workbook";
  const std::set<std::string> left = entries(dir.path());
  ASSERT_EQ(left.size(), 1u) << "the save was not killed midway";
  ASSERT_EQ(left.count("ADMColvane.xlsx"), 0u) << "the save ended before the kill";

  kits::OiExcel next;
  ASSERT_TRUE(next.Init());
  ASSERT_TRUE(next.NewWorkbook());
  next.WriteToCell("Kept", "A1");
  ASSERT_TRUE(next.SaveAs(dir / "ADMColvane", kits::kXlOpenXMLWorkbook));
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"ADMColvane.xlsx"}) << "left by the killed save: " << *left.begin();
  EXPECT_GT(fs::file_size(dir / "ADMColvane.xlsx"), 0u);
}

}  // namespace
