// The printed page as its reader gets it: a table of views printed to PDF files, each file read back
// with pdftotext -bbox and pdfimages. On every page no two words overlap, nothing lies outside the
// margins, a filler band prints nothing, every amount stands inside its own numeric column's box (a
// total inside a totalled column's), a logo is an image on every page, and the report type in the footer
// ends at the right margin whatever the paper and orientation.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "kesm2/colvane/library/get_logo_file.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/images.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/store/statements.h"
#include "tests/colvane/print/print_fixture.h"
#include "tests/kits/pdf/pdf_tools.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {
namespace {

using kesdata::CRH;
using testpages::Word;

constexpr double kPoint = 72.0 / 1000;  // points in a thousandth of an inch
constexpr double kTextGapPoints = kits::report::kTextGap * kPoint;

struct View {
  const char* name;
  std::vector<Column> columns;
  std::vector<Level> levels;
  bool subtotalsOnly = false;
  const char* paper = "Letter";
  const char* orientation = "P";
  bool pageFeeds = false;
  const char* logo = "";  // a picture kind: "png", "jpeg" or "bmp"
  const char* placement = "";
  int pageWidth = 612, pageHeight = 792;  // points
};

Column column(const char* name, int slot, unsigned width, const char* picture, int total = 0) {
  Column c(name, slot, picture, total);
  c.width = width;
  c.justification = slot > 20 ? "Right" : "Left";
  return c;
}

std::vector<Column> wideColumns(int total) {
  return {column("Job Number", 1, 40, "@s10"), column("Description", 2, 80, "@s40"), column("Date", 3, 40, "@s10"),
          column("Amount", 21, 60, "@n-15.2", total), column("Line", 22, 30, "@n-8")};
}
const std::vector<Level> kByJob{{"Job Number", "H", "S"}};

// Four jobs of 30 lines: several pages on every paper.
std::vector<Row> ledgerRows(bool pageFeeds) {
  std::vector<Row> out;
  for (int job = 1; job <= 4; ++job)
    for (int line = 1; line <= 30; ++line)
      out.push_back(Row{{{1, "J1000" + std::to_string(job)}, {2, "Contract Income " + std::string(1, static_cast<char>('A' + line % 26))}, {3, "4/15/2020"}},
                        {{21, 1234567.89 * job + line * 13.57}, {22, line}},
                        pageFeeds && line == 1 ? 1 : 0});
  return out;
}

// Narrow columns: a heading wider than its column beside another heading, a label beside its total.
std::vector<Column> narrowColumns() {
  return {column("State", 1, 10, "@s2"), column("Contract Amount", 21, 40, "@n-15.2", 1), column("Job Name", 2, 12, "@s30"),
          column("Retainage Held", 22, 12, "@n-15.2", 1)};
}
std::vector<Row> narrowRows() {
  std::vector<Row> out;
  for (int i = 1; i <= 12; ++i)
    out.push_back(Row{{{1, i <= 6 ? "TX" : "NM"}, {2, "Riverside Medical Office Building " + std::string(1, static_cast<char>('A' + i))}},
                      {{21, 9876.54 * i}, {22, 123.45 * i}}});
  return out;
}

bool overlap(const Word& a, const Word& b) {
  constexpr double e = 0.1;
  return a.xMin < b.xMax - e && b.xMin < a.xMax - e && a.yMin < b.yMax - e && b.yMin < a.yMax - e;
}

bool isAmount(const std::string& t) {
  static const std::regex amount(R"(-?[0-9][0-9,]*(\.[0-9]+)?|#+)");
  return std::regex_match(t, amount);
}

struct Box {
  double left, right;
  bool totalled;
};

// The columns' boxes on the page: they start 10 units into the body, each UQWidth x 15 units wide.
std::vector<Box> numericBoxes(const std::vector<Column>& columns, int bodyX) {
  std::vector<Box> out;
  int x = bodyX + 10;
  for (const Column& c : columns) {
    const int width = static_cast<int>(c.width) * 15;
    if (c.slot > 20) out.push_back({x * kPoint, (x + width) * kPoint, c.total != 0});
    x += width;
  }
  return out;
}

class PrintedPages : public PrintFixture {
 protected:
  void storeLogo(const View& v) {
    const std::string file = dir + "/logo." + v.logo;
    writePicture(file, v.logo);
    abc::FilesInUse files{&kesdata::IMAGES_DECL};
    rt::CLEAR(kesdata::IMAGES_DECL);
    kesdata::IMG.Type = kLogoImageType;
    kesdata::IMG.NumericID = CRH.ReportID;
    rt::GET(kesdata::IMG_Key::KeyTypeNumericID);
    const bool found = rt::ErrorCode() == 0;
    if (!found) {
      rt::CLEAR(kesdata::IMAGES_DECL);
      kesdata::IMG.Type = kLogoImageType;
      kesdata::IMG.NumericID = CRH.ReportID;
    }
    kesdata::IMG.FileName = file;
    kesdata::IMG.Placement = v.placement;
    if (found) support::PUT(kesdata::IMAGES_DECL);
    else support::ADD(kesdata::IMAGES_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    mods::STOREIMAGEFILE();
  }

  std::string printToPdf(const std::string& file) {
    print([&](rt::ScriptedOperator& s) {
      s.press("?PDF").press("?CLOSE").chooseFile(file).answer("view the PDF", 2).expectWindow("Please Wait...").idle();
    });
    return file;
  }
};

TEST_F(PrintedPages, EveryViewPrintsInsideItsBoxesAndMargins) {
  const View views[] = {
      {"totals on, subtotals by job", wideColumns(1), kByJob},
      {"totals off", wideColumns(0), kByJob},
      {"subtotals only", wideColumns(1), kByJob, true},
      {"page feeds", wideColumns(1), kByJob, false, "Letter", "P", true},
      {"letter landscape", wideColumns(1), kByJob, false, "Letter", "L", false, "", "", 792, 612},
      {"legal portrait", wideColumns(1), kByJob, false, "Legal", "P", false, "", "", 612, 1008},
      {"legal landscape", wideColumns(1), kByJob, false, "Legal", "L", false, "", "", 1008, 612},
      {"ledger portrait", wideColumns(1), kByJob, false, "Ledger", "P", false, "", "", 792, 1224},
      {"ledger landscape", wideColumns(1), kByJob, false, "Ledger", "L", false, "", "", 1224, 792},
      {"narrow columns", narrowColumns(), {{"State", "H", "S"}}},
      {"png logo left", wideColumns(1), kByJob, false, "Letter", "P", false, "png", "L"},
      {"png logo centred", wideColumns(1), kByJob, false, "Letter", "P", false, "png", "C"},
      {"jpeg logo left", wideColumns(1), kByJob, false, "Letter", "P", false, "jpeg", "L"},
      {"jpeg logo centred", wideColumns(1), kByJob, false, "Letter", "L", false, "jpeg", "C", 792, 612},
      {"bmp logo left", wideColumns(1), kByJob, false, "Letter", "P", false, "bmp", "L"},
      {"bmp logo centred", wideColumns(1), kByJob, false, "Legal", "L", false, "bmp", "C", 1008, 612},
  };
  int n = 0;
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    CRH.SubtotalsOnly = v.subtotalsOnly ? 1 : 0;
    CRH.Paper = v.paper;
    CRH.Orientation = v.orientation;
    if (*v.logo) storeLogo(v);
    columns(v.columns);
    levels(v.levels);
    const bool narrow = std::string(v.name) == "narrow columns";
    std::vector<Row> printedRows = narrow ? narrowRows() : ledgerRows(v.pageFeeds);
    const bool totals = std::any_of(v.columns.begin(), v.columns.end(), [](const Column& c) { return c.total != 0; });
    if (totals) printedRows.push_back(Row{});  // the caller's totals row, never printed
    rows(printedRows);
    const std::string pdf = printToPdf(dir + "/view" + std::to_string(++n) + ".pdf");
    // KESM2_KEEP_PAGES=DIR keeps a copy of each file, to be looked at (pdftoppm).
    if (const char* keep = std::getenv("KESM2_KEEP_PAGES"))
      std::filesystem::copy_file(pdf, std::string(keep) + "/" + v.name + ".pdf",
                                 std::filesystem::copy_options::overwrite_existing);
    const std::vector<testpages::PageWords> pages = testpages::pdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    const PrintRunRecord& run = lastPrintRun();
    const double bodyTop = run.y * kPoint, bodyBottom = (run.y + run.height) * kPoint;
    const std::vector<Box> boxes = numericBoxes(v.columns, run.x);
    int totalsSeen = 0;
    std::size_t pageNumber = 0;
    for (const auto& page : pages) {
      ++pageNumber;
      SCOPED_TRACE("page " + std::to_string(pageNumber));
      EXPECT_NEAR(page.width, v.pageWidth, 0.5);
      EXPECT_NEAR(page.height, v.pageHeight, 0.5);
      const auto& words = page.words;
      for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        EXPECT_NE(w.text, ".") << "a filler band printed a dot at " << w.xMin << ", " << w.yMin;
        // Margins: half an inch left, right and at the top, a quarter inch at the bottom.
        EXPECT_GE(w.xMin, 36 - 0.5) << w.text;
        EXPECT_LE(w.xMax, page.width - 36 + 0.5) << w.text;
        EXPECT_GE(w.yMin, 36 - 0.5) << w.text;
        EXPECT_LE(w.yMax, page.height - 18 + 0.5) << w.text;
        for (std::size_t j = i + 1; j < words.size(); ++j)
          EXPECT_FALSE(overlap(w, words[j])) << "\"" << w.text << "\" at " << w.xMin << "," << w.yMin << " and \""
                                             << words[j].text << "\" at " << words[j].xMin << "," << words[j].yMin;
      }
      // Amounts in the body: each inside a numeric column's box; on a subtotal or report-total line (its
      // label, however much of it has room, stands first) inside a totalled column's box.
      for (const Word& w : words) {
        if (w.yMin < bodyTop - 0.5 || w.yMax > bodyBottom + 0.5 || !isAmount(w.text)) continue;
        const Word* first = &w;
        for (const Word& l : words)
          if (std::abs(l.yMin - w.yMin) < 1 && l.xMin < first->xMin) first = &l;
        const bool onTotalLine = first != &w && (std::string("Report Total:").starts_with(first->text) ||
                                                 (v.levels[0].column + " ").starts_with(first->text + " ") ||
                                                 (v.levels[0].column + " ").starts_with(first->text));
        const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
          return (b.totalled || !onTotalLine) && w.xMin >= b.left - 0.5 && w.xMax <= b.right + 0.5;
        });
        EXPECT_TRUE(inside) << (onTotalLine ? "total " : "amount ") << w.text << " at " << w.xMin << "-" << w.xMax;
        if (onTotalLine) ++totalsSeen;
      }
      // The report type ends where the body ends: at the right margin, except on Ledger portrait, whose
      // body keeps the width of Letter.
      const double bodyRight = (run.x + run.width) * kPoint;
      double typeRight = 0;
      for (const Word& w : words)
        if (w.text == "Listing" && w.yMin > bodyBottom) typeRight = w.xMax;
      EXPECT_NEAR(typeRight, bodyRight - kTextGapPoints, 2) << "the report type ends at " << typeRight;
    }
    EXPECT_EQ(totalsSeen > 0, totals) << "totals printed under the totalled columns";
    if (v.pageFeeds) {
      EXPECT_GE(pages.size(), 4u);
    }
    if (*v.logo) {
      const std::vector<int> images = testpages::pdfImagePages(pdf);
      for (std::size_t p = 1; p <= pages.size(); ++p)
        EXPECT_NE(std::count(images.begin(), images.end(), static_cast<int>(p)), 0) << "no logo on page " << p;
    }
  }
}

// The footer's notes on every page: the restricted-access note when payroll amounts or rows were
// withheld, and a line "Name=formula" per calculated column, read from the PDF's text.
TEST_F(PrintedPages, TheFooterPrintsTheRestrictedNoteAndTheFormulasOnEveryPage) {
  constexpr const char* kRestricted = "Information restricted due to insufficient user access level.";
  struct Case {
    const char* name;
    bool amountsWithheld, rowsWithheld;
    bool printFilter;
    bool calculated;  // a column Twice = {Amount} * 2
    std::vector<const char*> lines;
  } cases[] = {
      {"amounts withheld", true, false, false, false, {kRestricted}},
      {"rows withheld, the filter printed", false, true, true, false, {"No Filter - All Records Displayed", kRestricted}},
      {"a calculated column", false, false, false, true, {"Twice={Amount} * 2"}},
      {"a calculated column, the filter printed", false, false, true, true,
       {"No Filter - All Records Displayed", "Twice={Amount} * 2"}},
      {"both kinds", true, true, true, true, {"No Filter - All Records Displayed", kRestricted, "Twice={Amount} * 2"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handOver = {c.rowsWithheld, c.amountsWithheld};
    CRH.PrintFilter = c.printFilter ? 1 : 0;
    CRH.Filter = "";
    std::vector<Column> cols = wideColumns(1);
    if (c.calculated) {
      Column twice = column("Twice", 23, 40, "@n-15.2");
      twice.field = "Calculated Field";
      twice.formula = "{Amount} * 2";
      cols.push_back(twice);
    }
    columns(cols);
    levels(kByJob);
    std::vector<Row> printed = ledgerRows(false);
    printed.push_back(Row{});  // the totals row
    rows(printed);
    const std::string pdf = printToPdf(dir + "/footer" + std::to_string(++n) + ".pdf");
    const long pages = std::stol(testpages::pdfInfo(pdf, "Pages"));
    ASSERT_GE(pages, 2);
    for (long page = 1; page <= pages; ++page) {
      const std::string onPage = testpages::pdfText(pdf, static_cast<int>(page), static_cast<int>(page));
      for (const char* line : c.lines)
        EXPECT_NE(onPage.find(line), std::string::npos) << "\"" << line << "\" on page " << page << ":\n" << onPage;
      if (!c.amountsWithheld && !c.rowsWithheld) EXPECT_EQ(onPage.find(kRestricted), std::string::npos) << page;
    }
  }
}

}  // namespace
}  // namespace kesm2::testing
