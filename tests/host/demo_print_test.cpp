// The main job's PDF file: the stored view "Ledger by Job" of the sample company made as tools/demo makes it
// (scale 2000), printed to a PDF file through the preview's "Generate PDF File" as tools/demo prints it.
// Its text (but the date and time it was printed) is the one kept in tests/fixtures/demo/ledger_by_job.txt, which tools/demo compares the text of
// its own optimised host's file with: both hosts print the same pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kits/pdf/pdf_tools.h"
#include "tests/support/files.h"
#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

// The text with the date and time of printing in each page's heading (a line "M/DD/YY" followed by a line
// "H:MMAM") read as "<date printed>" and "<time printed>", line by line as tools/demo reads it.
std::string withoutPrintingTime(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::regex date(R"(\d+/\d\d/\d\d)"), time(R"(\d+:\d\d[AP]M)");
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (std::regex_match(lines[i], time) && std::regex_match(lines[i - 1], date)) {
      lines[i - 1] = "<date printed>";
      lines[i] = "<time printed>";
    }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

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
  const testpages::ToolResult text = testpages::runTool({"pdftotext", pdf, "-"});
  ASSERT_EQ(text.status, 0) << "pdftotext could not read " << pdf;
  const std::string expected = support::readFile(support::sourceFile("tests/fixtures/demo/ledger_by_job.txt"));
  ASSERT_FALSE(expected.empty()) << "tests/fixtures/demo/ledger_by_job.txt is missing";
  EXPECT_EQ(withoutPrintingTime(text.out), expected);
}

}  // namespace
