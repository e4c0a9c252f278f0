// The report's look: column placement by slot, the view's font, paper and orientation, the logo, the
// readability bars, and the footer's filter and formula lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "kesm2/colvane/library/get_logo_file.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/store/statements.h"
#include "tests/colvane/print/print_fixture.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {
namespace {

using kesdata::CRH;
using Lines = std::vector<std::string>;

// Prints small reports through the print fixture and compares the recorded run with expected
// positions, sizes, fonts and texts. Each test first sets fields of the shared CRH record and
// fills the column queue, then prints, then reads lastPrintRun(), which describes the latest
// print. Both helpers rely on that order: printOne() needs its columns set beforehand, and
// control() looks a control up by its equate in the latest run, so a missing control stops the
// test instead of comparing blank values.
class Look : public PrintFixture {
 protected:
  const kits::report::ReportControl& control(const std::string& eq) { return lastPrintRun().controls.at(eq); }
  void printOne() {
    rows({{{{1, "A"}}, {{21, 1}}}});
    print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  }
};

// The slot picks the control and the queue order picks the place: slot 21 prints in
// ?PRINTNUMERIC1, slot 1 in ?PRINTSTRING1 and slot 42 in ?PRINTMEMO. Amount comes first, so it
// starts at 10 and takes 300; Job starts at 310 and Notes at 610. The memo's width of 30 becomes
// 450, at 15 units each, and the rule ends with it at 1060.
TEST_F(Look, ColumnsArePlacedByTheirSlotsWhateverTheirOrder) {
  Column memo{"Notes", 42, "@s300"};
  memo.picture = "@s300";
  memo.width = 30;
  Column amount{"Amount", 21, "@n-12.2", 1};
  amount.justification = "Right";
  CRH.FontSize = 12;
  CRH.Typeface = "Arial";
  columns({amount, {"Job", 1}, memo});
  printOne();
  EXPECT_EQ(control("?PRINTNUMERIC1").x, 10);
  EXPECT_EQ(control("?PRINTNUMERIC1").width, 300);
  EXPECT_EQ(control("?PRINTNUMERIC1").rightOffset, 120);
  EXPECT_EQ(control("?PRINTNUMERIC1").justify, kits::report::Justify::Right);
  EXPECT_EQ(control("?T1").x, 10);
  EXPECT_EQ(control("?H21").x, 10);
  EXPECT_EQ(control("?PRINTSTRING1").x, 310);
  EXPECT_EQ(control("?PRINTSTRING1").justify, kits::report::Justify::Left);  // blank: the layout's
  EXPECT_EQ(control("?H42").x, 610);
  EXPECT_EQ(control("?PRINTMEMO").x, 610);
  EXPECT_EQ(control("?PRINTMEMO").width, 450);
  EXPECT_EQ(control("?LINE1").width, 610 + 450);
}

// The run date stands 500 left of the page width in each case, for example 7500 - 500 = 7000. A
// blank paper name gives the same sizes and code as Letter. With bars on, the detail bar is 18
// times the font size (12 gives 216, 8 gives 144) and the totals bar is 31 higher.
TEST_F(Look, FontPaperAndOrientationGiveTheLayoutsGeometry) {
  struct Case {
    const char* name;
    const char* paper;
    const char* orientation;
    int fontSize;
    long bars;
    int line1Y, detailBar, totalsBar;
    int runDateX, width, height, paperCode;
  } cases[] = {
      {"the new-view font prints in the layout's", "Letter", "P", 9, -1, 1000, 63, 104, 7000, 7500, 8250, 1},
      {"12 points", "Letter", "P", 12, 0xE0E0E0, 1080, 216, 247, 7000, 7500, 8250, 1},
      {"8 points", "", "P", 8, 0xE0E0E0, 1000, 144, 175, 7000, 7500, 8250, 1},
      {"landscape Letter", "Letter", "L", 9, -1, 1000, 63, 104, 9500, 10000, 5750, 1},
      {"landscape Legal", "Legal", "L", 9, -1, 1000, 63, 104, 12500, 13000, 5750, 5},
      {"portrait Ledger", "Ledger", "P", 9, -1, 1000, 63, 104, 7000, 7500, 14250, 4},
      {"landscape Ledger", "Ledger", "L", 9, -1, 1000, 63, 104, 15500, 16000, 8250, 4},
  };
  // CRH keeps its values from one case to the next, so each pass sets all four fields the table
  // varies. The typeface stays the one from SetUp.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRH.Paper = c.paper;
    CRH.Orientation = c.orientation;
    CRH.FontSize = c.fontSize;
    CRH.ReadabilityBars = static_cast<rt::Long>(c.bars);
    columns({{"Job", 1}});
    printOne();
    EXPECT_EQ(control("?LINE1").y, c.line1Y);
    EXPECT_EQ(control("?DBAR").height, c.detailBar);
    EXPECT_EQ(control("?TBAR").height, c.totalsBar);
    EXPECT_EQ(control("?REPORTRUNDATE").x, c.runDateX);
    EXPECT_EQ(control("?REPORTPAGENO").x, c.runDateX + 156);
    EXPECT_EQ(lastPrintRun().width, c.width);
    EXPECT_EQ(lastPrintRun().height, c.height);
    EXPECT_EQ(lastPrintRun().paperCode, c.paperCode);
    EXPECT_EQ(lastPrintRun().x, 500);
    EXPECT_EQ(lastPrintRun().landscape, std::string(c.orientation) == "L");
    // The column controls take the view's font unless it is the new-view default; the title keeps its size.
    const bool own = c.fontSize != 9;
    EXPECT_EQ(control("?PRINTSTRING1").font.name, own ? "Segoe UI" : "");
    EXPECT_EQ(control("?PRINTSTRING1").font.size, own ? c.fontSize : 0);
    EXPECT_EQ(control("?REPORTTITLE").font.size, own ? 8 : 0);
    EXPECT_EQ(control("?PRINTSTRING1:2").font.name, "");
  }
}

TEST_F(Look, ReadabilityBarsShowOnThreeLinesOfEverySix) {
  CRH.ReadabilityBars = 0;  // black is a colour, not "off"
  columns({{"Job", 1}});
  std::vector<Row> seven;
  for (int i = 1; i <= 7; ++i) seven.push_back(Row{{{1, "J" + std::to_string(i)}}});
  rows(seven);
  print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  std::vector<int> barred;
  int line = 0;
  for (const auto& e : lastPrintRun().bandLog) {
    // Only detail bands advance the count; counting header or footer entries would shift the line
    // numbers.
    if (e.band != "?DETAIL") continue;
    ++line;
    if (std::any_of(e.texts.begin(), e.texts.end(), [](const auto& t) { return t.first == "?DBAR"; }))
      barred.push_back(line);
  }
  EXPECT_EQ(barred, (std::vector<int>{1, 2, 3, 7}));
}

// The logo is 1000 wide on a 7500 page, so it starts at (7500 - 1000) / 2 = 3250. The header
// controls move down by 700, and the body height loses the same 700.
TEST_F(Look, ACentredLogoStandsInTheMiddleAndPushesTheHeaderDown) {
  writePicture(dir + "/logo.png", "png");
  {
    abc::FilesInUse files{&kesdata::IMAGES_DECL};
    rt::CLEAR(kesdata::IMAGES_DECL);
    kesdata::IMG.Type = kLogoImageType;
    // The image record is tied to the report by the ID that SetUp put in CRH, so it must be the
    // same number.
    kesdata::IMG.NumericID = CRH.ReportID;
    kesdata::IMG.FileName = dir + "/logo.png";
    kesdata::IMG.Placement = "C";
    support::ADD(kesdata::IMAGES_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
    mods::STOREIMAGEFILE();
  }
  columns({{"Job", 1}});
  printOne();
  EXPECT_FALSE(control("?IMAGE1").hidden);
  EXPECT_EQ(control("?IMAGE1").width, 1000);
  EXPECT_EQ(control("?IMAGE1").x, 3250);
  EXPECT_EQ(control("?COMPANYNAME").y, 73 + 700);
  EXPECT_EQ(control("?H1").y, 844 + 700);
  EXPECT_EQ(control("?LINE1").y, 1700);
  EXPECT_EQ(lastPrintRun().y, 2300);
  EXPECT_EQ(lastPrintRun().height, 8250 - 700);
  EXPECT_EQ(kesdata::PDFFILENAME.clip(), data + "/Report.pdf");
}

// The footer has five lines: ?LIMIT1 and four formula lines. The restricted note takes the first
// formula line, so F4 drops out as well as F5.
TEST_F(Look, FooterListsTheFilterAndAtMostFourFormulas) {
  struct Case {
    const char* name;
    bool restricted;
    int formulas;
    bool printFilter;
    const char* filter;
    Lines footer;
  } cases[] = {
      {"five formulas: four listed", false, 5, false, "", {"", "F1=a+1", "F2=a+2", "F3=a+3", "F4=a+4"}},
      {"the restricted note leaves room for three", true, 5, true, "",
       {"No Filter - All Records Displayed", "Information restricted due to insufficient user access level.", "F1=a+1",
        "F2=a+2", "F3=a+3"}},
      {"a filter", false, 0, true, "{Job} = 'A'", {"Record Filter: {Job} = 'A'", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // print() hands this member to the procedure, and it outlives the pass, so each case sets it
    // again.
    handOver.PayrollRowsWithheld = c.restricted;
    CRH.PrintFilter = c.printFilter ? 1 : 0;
    CRH.Filter = c.filter;
    std::vector<Column> cols{{"Job", 1}};
    for (int i = 1; i <= c.formulas; ++i) {
      // The formula columns take slots 21 to 25, leaving slot 1 to Job.
      Column f{"F" + std::to_string(i), 20 + i, "@n9"};
      f.field = "Calculated Field";
      f.formula = "a+" + std::to_string(i);
      cols.push_back(f);
    }
    columns(cols);
    printOne();
    Lines footer{control("?LIMIT1").use.text()};
    for (int i = 1; i <= 4; ++i) footer.push_back(control("?FORMULA" + std::to_string(i)).use.text());
    // Control texts may carry trailing blanks. For a blank text find_last_not_of gives npos, and
    // npos + 1 wraps to 0, which leaves an empty string.
    for (auto& l : footer) l = l.substr(0, l.find_last_not_of(' ') + 1);
    EXPECT_EQ(footer, c.footer);
  }
}

TEST_F(Look, TheCreditLineNamesAPrivateLabelEdition) {
  columns({{"Job", 1}});
  printOne();
  EXPECT_EQ(control("?CREDITSTRING").text, "Printed Using Marrowell Colvane Report Generator");
  kesdata::GENERIC = 1;
  // The two trailing blanks must not reach the credit line, where a single space follows the name.
  kesdata::GNAME = "Harbour Ledger  ";
  printOne();
  EXPECT_EQ(control("?CREDITSTRING").text, "Printed Using Marrowell Harbour Ledger Colvane Report Generator");
  // The export closes with the same credit line as the printed page, so the two must change
  // together.
  EXPECT_EQ(lastPrintRun().exportLines.back(), "Printed Using Marrowell Harbour Ledger Colvane Report Generator");
}

}  // namespace
}  // namespace kesm2::testing
