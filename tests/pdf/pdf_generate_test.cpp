/*
 * Runs the writer from page files to finished PDFs and reads the results back with outside tools.
 * The first part covers paper sizes and text without a window; the second covers splitting into
 * files, merging of parts and the status window. In generate, the second argument asks for the
 * window, the third is the number of pages in a part and the fourth the number in an output file,
 * with 0 for no division. Windowed runs advance on timer ticks, which a scripted operator supplies
 * along with button presses and answers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/services/shell.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/scripted.h"
#include "tests/pdf/pdf_fixture.h"

namespace {

using kesm2::pdf::PdfReport;
using testpages::pdfInfo;

class Generate : public pdftest::PdfFixture {};

// Page sizes go in as 1/1000 inch and come out as points, 72 to the inch: 8500 is 8.5 x 72 = 612
// and 11000 is 11 x 72 = 792. Landscape pages must keep their width first and not be turned.
TEST_F(Generate, OnePageFileForEachPaperWithItsSizeAndText) {
  struct Case {
    std::int16_t width, height;
    const char* size;
    int pages;
  };
  const Case cases[] = {{8500, 11000, "612 x 792", 2},
                        {11000, 8500, "792 x 612", 3},
                        {8500, 14000, "612 x 1008", 1},
                        {14000, 8500, "1008 x 612", 2},
                        {17000, 11000, "1224 x 792", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    PdfReport r;
    const std::string out = path("Report" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".pdf");
    setUp(r, out);
    ASSERT_TRUE(r.generate(pages(c.pages, c.width, c.height), false, 0, 0));
    EXPECT_EQ(testpages::qpdfCheck(out), 0);
    EXPECT_TRUE(pdfInfo(out, "Page size").starts_with(std::string(c.size) + " pts")) << pdfInfo(out, "Page size");
    EXPECT_EQ(pdfInfo(out, "Pages"), std::to_string(c.pages));
    // The set-up passes no title, so the field must be empty and not filled with the file's name.
    EXPECT_EQ(pdfInfo(out, "Title"), "");
    EXPECT_EQ(pdfInfo(out, "Encrypted"), "no");
    EXPECT_EQ(pdfInfo(out, "PDF version"), "1.4");
    const std::string text = testpages::pdfText(out);
    for (const char* expected : {"Marrowell Sample Company", "Report Total:", "Page: 1"})
      EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    ASSERT_EQ(r.genFileNameList->size(), 1u);
    EXPECT_EQ(r.genFileNameList->front(), out);
  }
  // Looked at once after the five runs, so it also catches work files that one run leaves for
  // another.
  EXPECT_TRUE(leftovers().empty());
}

}  // namespace

namespace {

using kesm2::pdf::PdfReport;
using testpages::pdfInfo;

class GenerateRuns : public pdftest::PdfFixture {};

// Two ways to have nothing to do: no pages, and no output name. The window is asked for both
// times, yet lastStatus must show that it was not opened.
TEST_F(GenerateRuns, NothingToWriteGivesFalseWithoutAWindow) {
  PdfReport r;
  setUp(r, path("Report.pdf"));
  EXPECT_FALSE(r.generate({}, true, 0, 0));
  EXPECT_FALSE(r.lastStatus().opened);
  PdfReport blank;
  setUp(blank, "");
  EXPECT_FALSE(blank.generate(pages(1), true, 0, 0));
  EXPECT_FALSE(blank.lastStatus().opened);
  EXPECT_FALSE(std::filesystem::exists(path("Report.pdf")));
}

TEST_F(GenerateRuns, ASplitWritesNumberedFilesInTheFolderOfTheName) {
  struct Case {
    int pages;
    std::vector<std::pair<std::string, int>> files;
  };
  std::vector<std::pair<std::string, int>> twelve;
  // Numbers are padded to the width of the highest one: 12 files give Report_01 to Report_12,
  // while 3 files give Report_1 to Report_3.
  for (int i = 1; i <= 12; ++i) twelve.emplace_back((i < 10 ? "Report_0" : "Report_") + std::to_string(i) + ".pdf", 10);
  // 25 pages at 10 to a file leave 5 for the third; 120 pages fill twelve files exactly, with no
  // empty thirteenth.
  const Case cases[] = {{25, {{"Report_1.pdf", 10}, {"Report_2.pdf", 10}, {"Report_3.pdf", 5}}}, {120, twelve}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    const std::string folder = path("split" + std::to_string(c.pages));
    std::filesystem::create_directories(folder);
    PdfReport r;
    setUp(r, folder + "/Report.pdf");
    r.setRunViewer(true);  // a split opens no viewer
    auto launcher = std::make_shared<rt::RecordingLauncher>();
    rt::setLauncher(launcher);
    ASSERT_TRUE(r.generate(pages(c.pages, 2000, 2000), false, 0, 10));
    rt::setLauncher(nullptr);
    EXPECT_TRUE(launcher->launches.empty());
    ASSERT_EQ(r.genFileNameList->size(), c.files.size());
    std::size_t n = 0;
    for (const auto& [name, count] : c.files) {
      const std::string f = folder + "/" + name;
      EXPECT_EQ((*r.genFileNameList)[n++], f);
      EXPECT_EQ(pdfInfo(f, "Pages"), std::to_string(count)) << f;
    }
    // The given name serves only as the stem for the numbered ones; nothing is written under it.
    EXPECT_FALSE(std::filesystem::exists(folder + "/Report.pdf"));
  }
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(GenerateRuns, PartsOfAnOutputFileAreMergedInOrder) {
  // For three pages, 0 draws them together, 1 makes three parts, 2 makes a part of two and a part
  // of one, and 7 is more than there are pages. The result must look the same.
  for (long perPart : {0L, 1L, 2L, 7L}) {
    SCOPED_TRACE(perPart);
    PdfReport r;
    const std::string out = path("Parts" + std::to_string(perPart) + ".pdf");
    setUp(r, out);
    ASSERT_TRUE(r.generate(pages(3), false, perPart, 0));
    EXPECT_EQ(pdfInfo(out, "Pages"), "3");
    // Drawn as one part or put together from several, the file is dated as made and as modified.
    EXPECT_NE(pdfInfo(out, "CreationDate"), "");
    EXPECT_NE(pdfInfo(out, "ModDate"), "");
    for (int p = 1; p <= 3; ++p)
      EXPECT_NE(testpages::pdfText(out, p, p).find("Page: " + std::to_string(p)), std::string::npos) << p;
  }
}

// One tick draws one page, so after three ticks the window shows page 3 of 25 and 3 x 100 / 25 =
// 12 percent. Answering No lets the run go on, and two more ticks reach page 5. Answering Yes ends
// it with no file written.
TEST_F(GenerateRuns, TheStatusWindowShowsEachPageAndCancelAsks) {
  const auto files = pages(25, 2000, 2000);
  PdfReport r;
  setUp(r, path("Report.pdf"));
  auto op = std::make_shared<rt::ScriptedOperator>();
  op->expectWindow("Please Wait...")
      .timers(3)
      .expect("?STATUSMESSAGE", {{"text", "Generating PDF: Report"}})
      .expect("?LOC:PCTDONE", {{"text", "Page 3 of 25"}})
      .expect("?PROGRESS1", {{"value", 12}})
      .press("?CANCEL")
      .answer("Do you wish to Cancel the PDF Generation?", rt::button::No)
      .timers(2)
      .expect("?LOC:PCTDONE", {{"text", "Page 5 of 25"}})
      .press("?CANCEL")
      .answer("Do you wish to Cancel the PDF Generation?", rt::button::Yes);
  {
    rt::OperatorScope scope(op);
    EXPECT_FALSE(r.generate(files, true, 0, 0));
  }
  op->finish();
  // One question for each press of Cancel; the first is examined below.
  ASSERT_EQ(op->dialogs().size(), 2u);
  const auto& q = op->dialogs()[0].request;
  EXPECT_EQ(q.caption, "Cancel PDF?");
  EXPECT_EQ(q.icon, rt::icon::Exclamation);
  EXPECT_EQ(q.defaultButton, rt::button::No);
  EXPECT_FALSE(std::filesystem::exists(path("Report.pdf")));
  EXPECT_TRUE(r.genFileNameList->empty());
  EXPECT_TRUE(leftovers().empty());
}

// At ten pages to a file, the cancel falls in the second one. The first is complete and stays, on
// disk and in the list; the three pages drawn for the second are dropped along with its work
// files.
TEST_F(GenerateRuns, ACancelKeepsTheFilesFinishedBeforeIt) {
  PdfReport r;
  setUp(r, path("Report.pdf"));
  auto op = std::make_shared<rt::ScriptedOperator>();
  // Ten pages and the finishing tick of the first file, then three pages of the second.
  op->timers(14).press("?CANCEL").answer("Cancel the PDF", rt::button::Yes);
  {
    rt::OperatorScope scope(op);
    EXPECT_FALSE(r.generate(pages(25, 2000, 2000), true, 0, 10));
  }
  op->finish();
  EXPECT_EQ(pdfInfo(path("Report_1.pdf"), "Pages"), "10");
  EXPECT_FALSE(std::filesystem::exists(path("Report_2.pdf")));
  EXPECT_EQ(r.genFileNameList->size(), 1u);
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(GenerateRuns, TheStatusWindowRunsTheWholeReportWhenTimeIsLetPass) {
  PdfReport r;
  setUp(r, path("Report.pdf"));
  auto op = std::make_shared<rt::ScriptedOperator>();
  // Nothing is pressed: time simply passes until the run closes its own window.
  op->idle();
  {
    rt::OperatorScope scope(op);
    EXPECT_TRUE(r.generate(pages(4, 2000, 2000), true, 0, 0));
  }
  EXPECT_EQ(pdfInfo(path("Report.pdf"), "Pages"), "4");
  // The last status can still be read after the window has gone, and it must have reached the end.
  EXPECT_EQ(r.lastStatus().status, "Page 4 of 4");
  EXPECT_EQ(r.lastStatus().progress, 100);
}

}  // namespace
