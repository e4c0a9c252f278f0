// The main job's PDF file: the stored view "Ledger by Job" of the sample company made as tools/demo makes it
// (scale 2000), printed to a PDF file through the preview's "Generate PDF File" as tools/demo prints it.
// It shows the page count and the lines kept in tests/fixtures/demo/ledger_by_job.txt (heading, a subtotal,
// the total, the filter line, the footer), checked by tools/demo-check as tools/demo checks the file of its
// own optimised host: both hosts print the same pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/kits/pdf/pdf_tools.h"
#include "tests/support/files.h"
#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DemoPrint, TheLedgerByJobPdfHasTheTextTheDemoExpects) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("demo-print");
  support::ProgramRun r = support::runProgram({host, "company", "create", dir / "co", "--sample", "--scale", "2000"});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  const std::string pdf = dir / "co/Ledger by Job.pdf";
  support::writeFile(dir / "print.json", R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": 3}, "steps": [
    {"timers": "idle"}, {"press": "?PRINT"}, {"timers": "idle"}, {"expect_window": "Report Preview"},
    {"press": "?PDF"}, {"press": "?CLOSE"}, {"answer_file": ")" + pdf + R"("},
    {"answer": {"text": "view the PDF", "button": "&No"}}, {"expect_window": "Please Wait..."},
    {"timers": "idle"}, {"press": "?CANCEL"}]})");
  std::filesystem::create_directories(dir / "tmp");
  r = support::runProgram({host, "run", "VIEWREPORT@F", "--data", dir / "co", "--script", dir / "print.json"},
                          {.environment = {"TMPDIR=" + (dir / "tmp")}});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  const testpages::ToolResult checked = testpages::runTool(
      {support::sourceFile("tools/demo-check"), pdf, support::sourceFile("tests/fixtures/demo/ledger_by_job.txt")});
  EXPECT_EQ(checked.status, 0) << checked.out;
}

}  // namespace
