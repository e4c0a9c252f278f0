/*
 * Checks how a PdfReport takes its settings. init fills in the defaults and completes the output
 * name from a folder, the setters trim, cut or convert what they are given, and reset returns the
 * settings to their defaults but leaves the paper alone. The tests read the report's public fields
 * straight after each call, and no document is written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "kesm2/pdf/paper_sizes.h"
#include "kesm2/pdf/pdf_report.h"

namespace {

using kesm2::pdf::PdfReport;

TEST(PdfReportSettings, InitSetsTheDefaultsOnceAndResetRestoresThem) {
  PdfReport r;
  EXPECT_EQ(r.doneInit, 0);
  EXPECT_FALSE(r.bookmarks);
  r.init(true, 2, "/tmp/x/Report.pdf", "");
  EXPECT_EQ(r.doneInit, 1);
  EXPECT_EQ(r.orientation, 1u);
  EXPECT_EQ(r.pdfaLevel, 2);
  EXPECT_EQ(r.fileName, "/tmp/x/Report.pdf");
  EXPECT_EQ(r.vVersion, 20);
  EXPECT_EQ(r.vColor, 65535);
  EXPECT_EQ(r.vJpgQual, 50);
  EXPECT_EQ(r.vbCompat, 1);
  EXPECT_EQ(r.vbEnableSecurity, 0);
  EXPECT_EQ(r.embedFileNames, 0);
  ASSERT_TRUE(r.bookmarks && r.watermarks && r.annotations && r.embedFontQ && r.outFileNameList &&
              r.genFileNameList);
  EXPECT_EQ(r.folderName, std::filesystem::temp_directory_path().string() + "/");

  // Moved off its default of 20 so that the second init below can be seen to leave it alone, and
  // reset to put 20 back.
  r.vVersion = 23;
  r.setTitle("  Quarterly  ");
  EXPECT_EQ(r.title, "Quarterly");
  r.init(false, 0, "Other.pdf", "/elsewhere/");  // a second Init keeps the first name
  EXPECT_EQ(r.fileName, "/tmp/x/Report.pdf");
  EXPECT_EQ(r.vVersion, 23);

  r.setPaper(9, 0, 0, 0, 0);
  r.reset();
  EXPECT_EQ(r.doneInit, 0);
  EXPECT_EQ(r.vVersion, 20);
  EXPECT_EQ(r.title, "");
  EXPECT_FALSE(r.bookmarks);
  EXPECT_EQ(r.paperCode, 9);  // the paper is not the settings' to reset
  EXPECT_EQ(r.outFileNameCount(), 0);
  // Output names count from 1; with none held, asking for the first answers an empty text.
  EXPECT_EQ(r.getOutFileName(1), "");
}

TEST(PdfReportSettings, OutputNamesAreCompletedFromTheFolder) {
  struct Case {
    const char *name, *folder, *expected;
  };
  // A name with a directory of its own (rooted, relative or with a drive) ignores the folder.
  // ".pdf" is added where there is no extension, so "Report.txt" stays as it is, and an empty name
  // stays empty.
  const Case cases[] = {
      {"Report", "/tmp/x/", "/tmp/x/Report.pdf"},
      {"Report.txt", "/tmp/x", "/tmp/x/Report.txt"},
      {"/srv/out/Ledger", "/tmp/x/", "/srv/out/Ledger.pdf"},
      {"./rel/Report", "/tmp/x/", "./rel/Report.pdf"},
      {"C:\\Reports\\Report.pdf", "", "C:\\Reports\\Report.pdf"},
      {"", "/tmp/x/", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdfReport r;
    r.init(false, 0, c.name, c.folder);
    EXPECT_EQ(r.fileName, c.expected);
  }
  PdfReport r;
  r.init(false, 0, "Report", "");
  EXPECT_EQ(r.fileName, std::filesystem::temp_directory_path().string() + "/Report.pdf");
}

TEST(PdfReportSettings, PaperCodesUnitsAndTheTable) {
  struct Case {
    short code;
    long units;
    double width, height;
    short paperCode;
    double expectWidth, expectHeight;
  };
  // Sizes end up in points: 210 under units 31772 gives 210 / 25.4 * 72 = 595.2756, and 8500 under
  // 31773 gives 8.5 * 72 = 612. Code 99 is kept although it brings no size.
  const Case cases[] = {
      {9, 0, 0, 0, 9, 595.276, 841.89},
      {5, 0, 0, 0, 5, 612, 1008},
      {256, 31772, 210, 297, 256, 595.2755905511812, 841.8897637795276},
      {256, 31773, 8500, 11000, 256, 612, 792},
      {256, 31774, 100, 200, 256, 100, 200},
      {256, 12345, 1, 1, 0, 612, 1008},  // the size stays that of the paper before (Legal)
      {99, 0, 0, 0, 99, 612, 1008},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    PdfReport r;
    r.init(false, 0, "R", "/tmp/");
    // Legal goes first so that a code without a size of its own shows 612 x 1008 left over.
    r.setPaper(5, 0, 0, 0, 0);
    r.setPaper(c.code, c.units, 1, c.width, c.height);
    EXPECT_EQ(r.paperCode, c.paperCode);
    EXPECT_NEAR(r.paperWidth, c.expectWidth, 1e-9);
    EXPECT_NEAR(r.paperHeight, c.expectHeight, 1e-9);
    EXPECT_EQ(r.orientation, 1u);
  }
  PdfReport r;
  r.setPaper(9, 0, 1, 0, 0);
  // Code 0 clears the paper, so the units 7 and the orientation 1 passed with it are not kept.
  r.setPaper(0, 7, 1, 0, 0);
  EXPECT_EQ(r.paperWidth, 0);
  EXPECT_EQ(r.orientation, 0u);
  EXPECT_EQ(r.paperUnits, 0);

  ASSERT_EQ(kesm2::pdf::paperSizes().size(), 41u);
  EXPECT_EQ(kesm2::pdf::findPaper(26)->width, 720);
  // The backslash is doubled: the name holds a backslash and three digits, not one byte.
  EXPECT_EQ(kesm2::pdf::findPaper(22)->name, "Envelope #12 4 \\276 x 11");
  EXPECT_EQ(kesm2::pdf::findPaper(42), nullptr);
}

TEST(PdfReportSettings, ViewerAndDocumentTexts) {
  PdfReport r;
  r.init(false, 0, "R", "/tmp/");
  r.setRunViewer(true, "  okular ");
  EXPECT_EQ(r.doRun, 1);
  EXPECT_EQ(r.runAppName, "okular");
  // Switching the viewer off drops the application name, even when one is passed.
  r.setRunViewer(false, "okular");
  EXPECT_EQ(r.runAppName, "");
  r.setKeywords(std::string(2000, 'k'));
  EXPECT_EQ(r.keywords.size(), 1023u);
  r.setAuthor(std::string(300, 'a'));
  EXPECT_EQ(r.author.size(), 260u);
  r.setAuthor();
  EXPECT_EQ(r.author, "");
  EXPECT_EQ(r.setAnnotationStyle(128, 255, 0, 1, 0, 0, 0), 0);
  // 128 of 255 is 0.50196, hence the tolerance.
  EXPECT_NEAR(r.annotations->style().opacity, 0.502, 0.001);
  EXPECT_FALSE(r.reserved());
}

}  // namespace
