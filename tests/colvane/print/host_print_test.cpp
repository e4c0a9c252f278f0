// The host prints a stored view of the sample company from its result window under a JSON script and
// exports it from the preview, or writes it to a PDF file: "kesm2 run VIEWREPORT@F --data DIR --script
// S.json". Needs the host built beside the tests (a full build); skipped when it is not there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/host_runner.h"
#include "tests/kits/pdf/pdf_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using support::runProgram;

TEST(HostPrint, AStoredViewPrintsAndExportsFromThePreview) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("host-print");
  support::ProgramRun r = runProgram({host, "company", "create", dir / "co", "--sample"});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  support::writeFile(dir / "print.json", R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": 1},
    "steps": [{"timers": "idle"}, {"press": "?PRINT"}, {"timers": "idle"},
              {"expect_window": "Report Preview"}, {"press": "?EXPORT"}, {"press": "?CLOSE"},
              {"press": "?CANCEL"}]})");
  r = runProgram({host, "run", "VIEWREPORT@F", "--data", dir / "co", "--script", dir / "print.json"});
  EXPECT_EQ(r.exitCode, 0) << r.transcript();
  EXPECT_NE(r.out.find(R"("end":"success")"), std::string::npos) << r.transcript();
  std::ifstream in(dir / "co/Export.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string lines = text.str();
  EXPECT_NE(lines.find("Active Jobs\r\n\r\nJob Number\tJob Name\tContract Amount\r\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\r\nReport Type: Job Listing\r\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("Printed Using Marrowell Colvane Report Generator\r\n"), std::string::npos) << lines;
}

TEST(HostPrint, StoredViewsPrintToAPdfFileOfThePagesPrinted) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("host-pdf");
  support::ProgramRun r = runProgram({host, "company", "create", dir / "co", "--sample"});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  // The user's temporary folder is the test's own, so that what the run leaves there is seen.
  std::filesystem::create_directories(dir / "tmp");
  const std::string mine = dir / ("tmp/kesm2-" + std::to_string(::getuid()));
  struct Case {
    int view;
    const char* title;
  } cases[] = {{1, "Active Jobs"}, {2, "Monthly Trial Balance"}, {3, "Ledger by Job"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string pdf = dir / (std::to_string(c.view) + ".pdf");
    support::writeFile(dir / "pdf.json", R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": )" + std::to_string(c.view) +
                                             R"(}, "steps": [{"timers": "idle"}, {"press": "?PRINT"}, {"timers": "idle"},
        {"expect_window": "Report Preview"}, {"press": "?PDF"}, {"press": "?CLOSE"}, {"answer_file": ")" + pdf +
                                             R"("}, {"answer": {"text": "view the PDF", "button": "&No"}},
        {"expect_window": "Please Wait..."}, {"timers": "idle"}, {"press": "?CANCEL"}]})");
    r = runProgram({host, "run", "VIEWREPORT@F", "--data", dir / "co", "--script", dir / "pdf.json"},
                   {.environment = {"TMPDIR=" + (dir / "tmp")}});
    ASSERT_EQ(r.exitCode, 0) << r.transcript();
    std::smatch shown;
    ASSERT_TRUE(std::regex_search(r.out, shown, std::regex(R"re("control":"\?PAGES","kind":"string","text":"(\d+) Pages?")re")))
        << r.transcript();
    EXPECT_EQ(testpages::pdfInfo(pdf, "Pages"), shown[1].str());
    EXPECT_TRUE(testpages::pdfInfo(pdf, "Page size").starts_with("612 x 792 pts")) << testpages::pdfInfo(pdf, "Page size");
    EXPECT_EQ(testpages::qpdfCheck(pdf), 0);
    const std::string text = testpages::pdfText(pdf);
    for (const char* expected : {"Kestrel Ridge Builders", c.title, "Report Total:", "Page:"})
      EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    if (c.view == 2) {
      // The sample's ledger balances: its trial balance over the fiscal year totals nothing.
      EXPECT_TRUE(std::regex_search(text, std::regex(R"(Report Total: +0\.00\n)"))) << text;
    }
    if (c.view == 3) {
      // The job ledger: the lines of each job with its subtotal, the report total under Amount alone.
      EXPECT_NE(text.find("Job Number J10001 Total:"), std::string::npos) << text;
      std::smatch total;
      ASSERT_TRUE(std::regex_search(text, total, std::regex(R"(Report Total: +([-0-9,.]+)\n)"))) << text;
      double amountLeft = 0, totalLeft = -1, totalRight = -1;
      for (const auto& page : testpages::pdfWords(pdf))
        for (const auto& w : page.words) {
          if (w.text == "Amount" && amountLeft == 0) amountLeft = w.xMin;
          if (w.text == total[1].str()) totalLeft = w.xMin, totalRight = w.xMax;
        }
      // The column's box starts at its heading and is 60 x 15 thousandths wide (0.9 in = 64.8 pt).
      EXPECT_GE(totalLeft, amountLeft - 0.5);
      EXPECT_LE(totalRight, amountLeft + 64.8 + 0.5);
      // The sample's logo of this view is an image on every page; the other views have none.
      std::vector<int> expected(std::stoul(shown[1].str()));
      for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i) + 1;
      EXPECT_EQ(testpages::pdfImagePages(pdf), expected);
    } else {
      EXPECT_EQ(testpages::pdfImagePages(pdf), std::vector<int>{});
    }
    // The page files and the PDF writer's work went with their private folders.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir / "tmp"))
      if (e.path() != mine) left.push_back(e.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

// A name typed without a folder into the PDF file dialog is in the folder the program was started in; the
// temporary file that a print killed while it put its PDF in place left there is removed by the next one.
TEST(HostPrint, ARelativePdfNameIsInTheStartingFolder) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("host-relative");
  support::ProgramRun r = runProgram({host, "company", "create", dir / "co", "--sample"});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  const std::string here = dir / "here", tmp = dir / "tmp";
  std::filesystem::create_directories(here);
  std::filesystem::create_directories(tmp);
  support::writeFile(here + "/.kesm2-K1lled.tmp", "half a PDF of a killed print");
  support::writeFile(dir / "pdf.json", R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": 1},
    "steps": [{"timers": "idle"}, {"press": "?PRINT"}, {"timers": "idle"},
        {"expect_window": "Report Preview"}, {"press": "?PDF"}, {"press": "?CLOSE"}, {"answer_file": "relative.pdf"},
        {"answer": {"text": "view the PDF", "button": "&No"}},
        {"expect_window": "Please Wait..."}, {"timers": "idle"}, {"press": "?CANCEL"}]})");
  r = runProgram({host, "run", "VIEWREPORT@F", "--data", dir / "co", "--script", dir / "pdf.json"},
                 {.cwd = here, .environment = {"TMPDIR=" + tmp}});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  const std::string pdf = here + "/relative.pdf";
  EXPECT_EQ(testpages::qpdfCheck(pdf), 0);
  EXPECT_NE(testpages::pdfText(pdf).find("Active Jobs"), std::string::npos);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    if (e.is_regular_file() && !e.path().string().starts_with(dir / "co/") && e.path().filename() != "pdf.json")
      left.push_back(e.path().string());
  EXPECT_EQ(left, std::vector<std::string>{pdf});
}

// Ctrl-C or SIGTERM while a print makes its pages: the run's page folder goes with the process, and the
// process still ends by the signal. The job ledger of 100,000 lines gives the time to see the folder filling.
TEST(HostPrint, AStoppedPrintLeavesNoPageFolder) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("host-kill");
  support::ProgramRun made = runProgram({host, "company", "create", dir / "co", "--sample", "--scale", "100000"});
  ASSERT_EQ(made.exitCode, 0) << made.transcript();
  support::writeFile(dir / "print.json", R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": 3},
    "steps": [{"timers": "idle"}, {"press": "?PRINT"}, {"timers": "idle"}, {"press": "?CLOSE"}, {"press": "?CANCEL"}]})");
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    const std::string tmp = dir / ("tmp" + std::to_string(signal));
    std::filesystem::create_directories(tmp);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int transcript = ::open((dir / ("transcript" + std::to_string(signal))).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(transcript, 1);
      ::setenv("TMPDIR", tmp.c_str(), 1);
      // As from a person's shell: a signal this process was started ignoring would stay ignored there.
      ::signal(SIGINT, SIG_DFL);
      ::signal(SIGTERM, SIG_DFL);
      const std::string data = dir / "co", script = dir / "print.json";
      ::execl(host.c_str(), host.c_str(), "run", "VIEWREPORT@F", "--data", data.c_str(), "--script", script.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Waits for the first page file in the run's folder (or the program's end).
    auto pageFiles = [&] {
      std::size_t n = 0;
      std::error_code ec;
      for (auto it = std::filesystem::recursive_directory_iterator(tmp, ec); !ec && it != std::filesystem::end(it);
           it.increment(ec))
        if (it->path().parent_path().filename().string().starts_with("print-")) ++n;
      return n;
    };
    int status = 0;
    bool ended = false;
    while (pageFiles() == 0 && !ended) {
      ended = ::waitpid(child, &status, WNOHANG) == child;
      ::usleep(2000);
    }
    if (ended) {
      // On a loaded machine the whole print can pass between two looks at the folder: the run must then
      // have ended well, and it too must leave nothing behind.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "the print ended before its first page was seen, with status " << status << ":\n"
          << support::readFile(dir / ("transcript" + std::to_string(signal)));
    } else {
      ::kill(child, signal);
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp))
      if (!e.path().filename().string().starts_with("kesm2-")) left.push_back(e.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

}  // namespace
