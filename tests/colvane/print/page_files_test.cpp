// The printing procedures' shared services: the display strings from their INI section, page-file
// names made exclusively in a private run folder, the page list, the per-thread flags; and the pages of
// a print as libwmf renders them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "kesm2/colvane/print/display_strings.h"
#include "kesm2/colvane/print/page_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/preview/previewer.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/ini/ini_file.h"
#include "tests/colvane/print/print_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/prerequisite.h"

namespace kesm2::testing {
namespace {

namespace fs = std::filesystem;

// Checks the services that the printing procedures share, then converts real printed pages with
// wmf2svg. Display strings are loaded from an INI section into texts held per thread. Page names
// can be made only while a PageFileFolder lives on the calling thread; the names then go into a
// PreviewPageList, whose Kill() deletes the files. readPageFile returns an empty string for a file
// it cannot open, so a missing page shows up as a failed comparison or text search.
std::string readPageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DisplayStrings : public ::testing::Test {
 protected:
  support::TempDir dir{"strings"};
  // Bare INI names resolve to this test's own folder, so settings written by one test do not reach
  // another.
  void SetUp() override { rt::setIniFolder(dir.path()); }
};

TEST_F(DisplayStrings, DefaultsLongValuesAndTheFileName) {
  LoadReportDisplayStrings("Do you wish to PREVIEW this Report?", "Preview", "", "CPCSRPTS.INI");
  // The reference is taken once and shows the result of each later load on this thread.
  const ReportDisplayStrings& ds = reportDisplayStrings();
  EXPECT_EQ(ds.ProgWinTitlePrvw, "Generating Report");
  EXPECT_EQ(ds.CancelAreYouSureText, "Are you sure you want to CANCEL this Report?");
  EXPECT_EQ(ds.CancelPrvwPartialText, "Report Cancellation Requested!||Preview Report generated so far?");
  EXPECT_EQ(ds.AskPrvwDialogText, "Do you wish to PREVIEW this Report?");
  EXPECT_EQ(ds.AskPrvwDialogTitle, "Preview");
  EXPECT_EQ(ds.ButtonYesNoIgnore, "&Yes|&No|&Ignore");
  EXPECT_EQ(ds.NothingToPrvwTitle, "NOTE...");

  // Each key gets 300 characters, and the table gives how many survive: 63, 127 or 254. The member
  // pointer lets one loop check three different texts.
  struct Case {
    const char* key;
    std::size_t kept;
    std::string ReportDisplayStrings::*variable;
  } cases[] = {{"ProgWinRecText", 63, &ReportDisplayStrings::ProgWinRecText},
               {"CancelPrvwPartialText", 127, &ReportDisplayStrings::CancelPrvwPartialText},
               {"NoDfltPrtrText", 254, &ReportDisplayStrings::NoDfltPrtrText}};
  for (const Case& c : cases) ASSERT_TRUE(rt::putIni(kDisplayStringsSection, c.key, std::string(300, 'r'), "CPCSRPTS.INI").ok());
  // This value sits in WIN.INI and must stay unread while another file is named, so the next load
  // still gives the default title.
  ASSERT_TRUE(rt::putIni(kDisplayStringsSection, "ProgWinTitlePrvw", std::string(80, 'v'), "WIN.INI").ok());
  LoadReportDisplayStrings("", "", "", "CPCSRPTS.INI");
  for (const Case& c : cases) EXPECT_EQ(ds.*c.variable, std::string(c.kept, 'r')) << c.key;
  EXPECT_EQ(ds.ProgWinTitlePrvw, "Generating Report");
  LoadReportDisplayStrings("", "", "", "   ");
  EXPECT_EQ(ds.ProgWinTitlePrvw, std::string(63, 'v'));  // a blank name reads WIN.INI
  // WIN.INI has no such key, so the text returns to its default: a load replaces what the earlier
  // one left.
  EXPECT_EQ(ds.ProgWinRecText, "Records Read");

  std::string other;
  // A thread that has loaded nothing sees an empty text, not the default. The join comes before
  // the read of the shared local.
  std::thread([&] { other = reportDisplayStrings().ProgWinTitlePrvw; }).join();
  EXPECT_EQ(other, "");  // each thread has its own texts
}

// The texts come from the workstation's INI folder (INIPATH), never from a file of the same name in the
// folder the runtime falls back to for bare names (the current folder of a run).
TEST_F(DisplayStrings, TheFileIsReadFromTheIniFolder) {
  const support::TempDir settings{"strings-ini"};
  ASSERT_TRUE(rt::putIni(kDisplayStringsSection, "ProgWinRecText", "Rows Printed", settings.path() + "/CPCSRPTS.INI").ok());
  // A decoy in the fallback folder: reading it would give the wrong text instead of passing
  // unnoticed.
  ASSERT_TRUE(rt::putIni(kDisplayStringsSection, "ProgWinRecText", "From Elsewhere", "CPCSRPTS.INI").ok());
  kesdata::INIPATH = settings.path();
  LoadReportDisplayStrings("", "", "", "CPCSRPTS.INI");
  // The global outlives the test, while the folder it names goes at the end.
  kesdata::INIPATH = "";
  EXPECT_EQ(reportDisplayStrings().ProgWinRecText, "Rows Printed");
}

// A name is the four time digits padded to eight, then the page number padded to at least four:
// 5678 and 1 give 000056780001. Page 40000 needs five digits and makes the name one longer.
TEST(PageFiles, NamesAreMadeExclusivelyInAPrivateFolderThatGoesAtTheEnd) {
  rt::setTestClock(80066, 1235678);  // the last four digits of the time: 5678
  fs::path folder;
  {
    PageFileFolder run;
    ASSERT_TRUE(run.status().ok()) << run.status().message;
    folder = run.path();
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::others_all, fs::perms::none);
    const std::string first = MakeTempMetafileName(1);
    EXPECT_EQ(fs::path(first).filename(), "000056780001.wmf");
    // Content is written so that the second request can be seen to leave the existing file alone
    // and take the suffix _2.
    std::ofstream(first) << "page one";
    const std::string again = MakeTempMetafileName(1);  // same hundredth, same number
    EXPECT_EQ(fs::path(again).filename(), "000056780001_2.wmf");
    EXPECT_EQ(readPageFile(first), "page one");  // never emptied
    EXPECT_EQ(fs::path(MakeTempMetafileName(40000)).filename(), "0000567840000.wmf");
    EXPECT_EQ(lastTempMetafileName(), (folder / "0000567840000.wmf").string());
    MakePdfFlag() = 1;
    // Starts at 9 so that the 0 expected below must have come from the other thread's own flag.
    rt::Byte other = 9;
    std::thread([&] {
      other = MakePdfFlag();
      EXPECT_TRUE(MakeTempMetafileName(2).empty());  // no run folder on that thread
    }).join();
    EXPECT_EQ(other, 0);
    MakePdfFlag() = 0;

    PreviewPageList list;
    list.Init();
    list.CopyPages({first, again});
    // A second copy appends: two pages and one more make three.
    list.CopyPages({lastTempMetafileName()});
    EXPECT_EQ(list.NewPreviewQueue().size(), 3u);
    EXPECT_EQ(list.SavPreviewQueue(), list.NewPreviewQueue());
    list.Kill();
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(list.NewPreviewQueue().empty());
    // Kill() cannot know this page, so its removal depends on the folder going at the end of the
    // scope.
    MakeTempMetafileName(3);  // a page no list holds
  }
  rt::clearTestClock();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(MakeTempMetafileName(4).empty());
}

class RenderedPages : public PrintFixture {};

TEST_F(RenderedPages, LibwmfConvertsEveryPageWithTheCompanyAndHeadings) {
  if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0) SUPPORT_MISSING("wmf2svg (libwmf-bin) is not installed");
  std::vector<Column> cols{{"Job", 1}, {"City", 2}, {"Amount", 21, "@n-12.2", 1}};
  for (Column& c : cols) c.width = 30;  // room for the heading "Amount"
  columns(cols);
  levels({{"City", "H", "S"}});
  std::vector<Row> rs;
  for (int i = 1; i <= 120; ++i)
    rs.push_back(Row{{{1, "J" + std::to_string(i)}, {2, i <= 60 ? "Ashby" : "Bolton"}}, {{21, i}}});
  // The closing row has no texts and carries the grand total, 1 + 2 + ... + 120 = 7260. It prints
  // as the report total on the last page.
  rs.push_back(Row{{}, {{21, 7260}}});
  rows(rs);
  std::vector<std::string> svgs;
  std::string failures;
  // Pages are converted inside the observer because the page files do not outlive the print.
  // Failures are collected here and checked afterwards, together with the converter's error
  // output.
  kits::preview::setPreviewObserver([&](const kits::preview::PreviewRequest& request) {
    for (std::size_t i = 0; i < request.pages.size(); ++i) {
      const std::string svg = dir + "/page" + std::to_string(i + 1) + ".svg";
      const std::string command = "wmf2svg -o '" + svg + "' '" + request.pages[i] + "' 2>>'" + dir + "/wmf2svg.err'";
      if (std::system(command.c_str()) != 0) failures += request.pages[i] + " ";
      svgs.push_back(readPageFile(svg));
    }
  });
  print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  EXPECT_TRUE(failures.empty()) << failures << readPageFile(dir + "/wmf2svg.err");
  ASSERT_EQ(svgs.size(), lastPrintRun().pages);
  // With a single page, the checks below would not show that headings repeat.
  ASSERT_GE(svgs.size(), 2u);
  for (const std::string& svg : svgs) {
    EXPECT_NE(svg.find("Acme Builders"), std::string::npos);
    // The angle brackets match a whole text element, so a heading cut short by its column fails.
    EXPECT_NE(svg.find(">Job<"), std::string::npos);
    EXPECT_NE(svg.find(">Amount<"), std::string::npos);
  }
  EXPECT_NE(svgs.back().find("Report Total:"), std::string::npos);
}

}  // namespace
}  // namespace kesm2::testing
