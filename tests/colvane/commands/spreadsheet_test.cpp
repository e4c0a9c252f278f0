// Open with Excel: the workbook read back by unzip and by a Python reader (titles, every row, the totals
// row last, widths, fonts), and without a spreadsheet program the TAB-separated file read by Python's csv
// module; both opened through the run-a-file service.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "kesm2/colvane/engine/view_spreadsheet.h"
#include "kesm2/frame/run_program.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/spreadsheet/oi_excel.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/window/scripted.h"
#include "tests/colvane/view_fixture/view_fixture.h"

namespace kesm2::testing {
namespace {

using json = nlohmann::json;

// Runs a checking tool over a file of the test; answers its output, the test failing when it fails.
std::string tool(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  const int status = pclose(pipe.release());
  EXPECT_EQ(status, 0) << command << "\n" << output;
  return output;
}

// Debian's Python, for which python3-openpyxl is installed (another python3 may come first on PATH).
const std::string kPython = "/usr/bin/python3";

std::string script(const char* name) {
  const char* source = std::getenv("KESM2_SOURCE");
  return std::string(source ? source : ".") + "/tests/colvane/commands/" + name;
}

class Spreadsheet : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    kesdata::GLO_TEMPPATH = dir;
    launcher = std::make_shared<rt::RecordingLauncher>();
    rt::setLauncher(launcher);
  }
  void TearDown() override {
    rt::setLauncher(nullptr);
    kits::setSpreadsheetAutomation(true);
    ViewFixture::TearDown();
  }
  // Opens the view and presses Open with Excel; answers the file that was opened.
  std::string openWithExcel(rt::ULong id) {
    run([](rt::ScriptedOperator& s) { s.idle().press("?EXCEL").press("?CANCEL"); }, [&] { openView(id); });
    EXPECT_EQ(launcher->launches.size(), 1u);
    if (launcher->launches.empty()) return "";
    EXPECT_EQ(launcher->launches[0].program, "xdg-open");
    EXPECT_EQ(kesdata::PDFFILENAME.clip(), launcher->launches[0].args.at(0));
    return launcher->launches[0].args.at(0);
  }
  std::shared_ptr<rt::RecordingLauncher> launcher;
};

TEST_F(Spreadsheet, WorkbookHoldsTitlesEveryRowAndTheTotalsRowLast) {
  const rt::ULong id = addView({}, kOutputColumns);
  const std::string file = openWithExcel(id);
  EXPECT_EQ(file, dir + "/ADMColvane.xlsx");
  tool("unzip -t '" + file + "' >/dev/null");
  const json book = json::parse(tool(kPython + " '" + script("read_workbook.py") + "' '" + file + "'"));
  const json expected = json::parse(R"([
    ["Category", "Short", "Since", "Amount", "Notes"],
    ["A1", "Alpha", "2020-03-15 00:00:00", 1002.5, null],
    ["B2", "Bravo", "2020-03-15 00:00:00", 1002.5, null],
    ["C3", "Charl", "2020-03-15 00:00:00", 3003.5, null],
    ["D4", "Delta", "2020-03-15 00:00:00", 1002.5, null],
    ["E5", "Echo", "2020-03-15 00:00:00", 2, null]])");
  ASSERT_EQ(book["rows"].size(), 7u);
  for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(book["rows"][r], expected[r]) << "row " << r + 1;
  // The totals row last: its label in the last text column before the first totalled one, and the sum.
  EXPECT_EQ(book["rows"][6][0], nullptr);
  EXPECT_EQ(book["rows"][6][1], "Total");
  EXPECT_EQ(book["rows"][6][3], 6013);
  EXPECT_EQ(book["a1_center"], "center");
  EXPECT_EQ(book["a1_border"], "thin");
  EXPECT_EQ(book["b2_format"], "@");  // text columns stay text
  EXPECT_EQ(book["a2"]["size"], 9);   // the view's size 9 is set; its Segoe UI is the sheet's default
  EXPECT_NEAR(book["widths"]["A"].get<double>(), 12, 1);  // width 60 / 5
}

// What the application would take as a date is a date, what it would take as a number a number, each shown
// as the column's picture shows it; amounts keep their cents exactly; a blank date is a blank cell.
TEST_F(Spreadsheet, DatesAndNumbersAreCellsOfTheirKindInTheColumnsFormat) {
  struct Case {
    const char* picture;
    const char* formula;
    json value;
    const char* format;
    const char* kind;
  } cases[] = {
      {"@s10", "", "A1", "@", "s"},
      {"@d1", "DATE(3, 15, 2020)", "2020-03-15 00:00:00", "m/dd/yy", "d"},
      {"@d02-", "DATE(3, 5, 2020)", "2020-03-05 00:00:00", "mm-dd-yyyy", "d"},
      {"@d4", "DATE(1, 5, 2001)", "2001-01-05 00:00:00", "mmmm d, yyyy", "d"},
      {"@d1b", "0", nullptr, "m/dd/yy", "n"},
      {"@n-14.2", "1234567.89", 1234567.89, "#,##0.00", "n"},
      {"@n$15.2", "1234.56", 1234.56, "$#,##0.00", "n"},
      {"@n(12.2)", "-5.07", -5.07, "#,##0.00;(#,##0.00)", "n"},
      {"@n-12.3", "0.1", 0.1, "#,##0.000", "n"},
      {"@n_6", "42", 42, "0", "n"},
  };
  const char* const titles[] = {"Text", "Date", "Filled", "Long", "Blank", "Money", "Currency", "Credit", "Rate", "Count"};
  static_assert(std::size(titles) == std::size(cases));
  std::vector<Column> columns;
  for (const Case& c : cases) {
    const char* title = titles[columns.size()];
    if (std::string_view(c.formula).empty()) columns.push_back({title, "Cost Category", c.picture, "+1"});
    else columns.push_back({title, "Calculated Field", c.picture, "", 0, c.formula});
  }
  const std::string file = openWithExcel(addView({}, columns));
  const json book = json::parse(tool(kPython + " '" + script("read_workbook.py") + "' '" + file + "'"));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].picture);
    EXPECT_EQ(book["rows"][1][i], cases[i].value);
    EXPECT_EQ(book["row2_formats"][i], cases[i].format);
    if (!cases[i].value.is_null()) EXPECT_EQ(book["row2_kinds"][i], cases[i].kind);
  }
}

TEST_F(Spreadsheet, NoProgramForTheWorkbookSaysWhereItIsUnderTheCommandsCaption) {
  launcher->result = rt::LaunchResult{false, ENOENT, 0};
  const rt::ULong id = addView({}, kOutputColumns);
  auto ran = run([](rt::ScriptedOperator& s) { s.idle().press("?EXCEL").answer("No program associated", "default").press("?CANCEL"); },
                 [&] { openView(id); });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Open with Excel");
  EXPECT_NE(ran->dialogs()[0].request.text.find(dir + "/ADMColvane.xlsx"), std::string::npos);
}

TEST_F(Spreadsheet, SegoeUiEightSetsNoFontAndWidensColumnsByElevenEighths) {
  ViewHeader header;
  header.fontSize = 8;
  const rt::ULong id = addView(header, kOutputColumns);
  const std::string file = openWithExcel(id);
  const json book = json::parse(tool(kPython + " '" + script("read_workbook.py") + "' '" + file + "'"));
  EXPECT_EQ(book["a2"]["name"], "Calibri");
  EXPECT_EQ(book["a2"]["size"], 11);
  EXPECT_NEAR(book["widths"]["A"].get<double>(), 16.5, 1);  // 60 / 5 x 11 / 8
}

TEST_F(Spreadsheet, WithoutASpreadsheetProgramATabSeparatedFileOpensWithNoLineCut) {
  kits::setSpreadsheetAutomation(false);
  std::vector<Column> columns = kOutputColumns;
  for (const char* title : {"Wide 1", "Wide 2", "Wide 3"}) columns.push_back({title, "Calculated Field", "@s100", "", 0, "ALL('x', 95)"});
  const rt::ULong id = addView({}, columns);
  const std::string file = openWithExcel(id);
  EXPECT_EQ(file, dir + "/ADMColvane.xls");
  const json rows = json::parse(tool(kPython + " '" + script("read_tab_file.py") + "' '" + file + "'"));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], json::parse(R"(["Category", "Short", "Since", "Amount", "Notes", "Wide 1", "Wide 2", "Wide 3"])"));
  const std::string wide(95, 'x');
  EXPECT_EQ(rows[1], json({"A1", "Alpha", "3/15/20", "1002.50", "", wide, wide, wide}));  // @n: a plain number
  EXPECT_EQ(rows[6][1], "Total");
  EXPECT_EQ(rows[6][3], "6013.00");
  EXPECT_FALSE(std::filesystem::exists(dir + "/ADMColvane.xlsx"));
}

// A calculated text keeps its first 100 characters whatever their bytes: a character past the 100th byte
// is kept whole, and a cut never leaves half a character in the workbook or the TAB-separated file.
TEST_F(Spreadsheet, CalculatedTextKeepsWholeCharactersInTheWorkbookAndTheTextFile) {
  const std::string e = "\xc3\xa9", euro = "\xe2\x82\xac";
  struct Case {
    const char* formula;
    std::string value;
  } cases[] = {
      {"ALL('a', 99) & '\xc3\xa9'", std::string(99, 'a') + e},
      {"ALL('\xc3\xa9', 120)", [&] { std::string s; for (int i = 0; i < 100; ++i) s += e; return s; }()},
      {"ALL('a', 98) & '\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac'", std::string(98, 'a') + euro + euro},
  };
  std::vector<Column> columns;
  const char* const titles[] = {"One", "Many", "Euro"};
  for (const Case& c : cases) columns.push_back({titles[columns.size()], "Calculated Field", "@s120", "", 0, c.formula, "", 200});
  const rt::ULong id = addView({}, columns);
  const json book = json::parse(tool(kPython + " '" + script("read_workbook.py") + "' '" + openWithExcel(id) + "'"));
  launcher->launches.clear();
  kits::setSpreadsheetAutomation(false);
  const json rows = json::parse(tool(kPython + " '" + script("read_tab_file.py") + "' '" + openWithExcel(id) + "'"));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].formula);
    EXPECT_EQ(book["rows"][1][i], cases[i].value);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][i], cases[i].value);
  }
}

// A number is rounded once, to the places its column's picture shows, as the list and the print show it: in
// the workbook's cell and in the text file alike (never first to two places, then again to the picture's).
TEST_F(Spreadsheet, NumbersAreRoundedOnceToTheirPicturesPlaces) {
  struct Case {
    const char* picture;
    const char* formula;
    double cell;
    const char* text;  // the text file's plain number
  } cases[] = {
      {"@n10", "1.4951", 1, "1"},
      {"@n-10", "-1.4951", -1, "-1"},
      {"@n12.4", "12.34567", 12.3457, "12.3457"},
      {"@n12.3", "1.0005", 1.001, "1.001"},
      {"@n$15.3", "1234.56789", 1234.568, "1234.568"},
      {"@n-14.2", "0.125", 0.13, "0.13"},
  };
  std::vector<Column> columns;
  const char* const titles[] = {"Whole", "Debit", "Rate", "Thousandths", "Price", "Cents"};
  static_assert(std::size(titles) == std::size(cases));
  for (const Case& c : cases) columns.push_back({titles[columns.size()], "Calculated Field", c.picture, "", 0, c.formula});
  const rt::ULong id = addView({}, columns);
  const json book = json::parse(tool(kPython + " '" + script("read_workbook.py") + "' '" + openWithExcel(id) + "'"));
  launcher->launches.clear();
  kits::setSpreadsheetAutomation(false);
  const json rows = json::parse(tool(kPython + " '" + script("read_tab_file.py") + "' '" + openWithExcel(id) + "'"));
  ASSERT_GE(book["rows"].size(), 2u);
  ASSERT_GE(rows.size(), 2u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].picture) + " of " + cases[i].formula);
    EXPECT_DOUBLE_EQ(book["rows"][1][i].get<double>(), cases[i].cell);
    EXPECT_EQ(rows[1][i], cases[i].text);
  }
}

// A name stored with bytes of the Windows code page (an older data set, a repair by hand) goes out as the
// text it meant: the workbook is one the application reads, the text file is UTF-8 throughout.
TEST_F(Spreadsheet, ANameStoredInTheCodePageGoesOutAsItsText) {
  addCategories({{"F6", "M\xfcller & S\xf8n", "Hour"}, {"G7", "Caf\xc3\xa9", "Day"}});
  const rt::ULong id = addView({}, {{"Category", "Cost Category", "@s10", "+1"}, {"Description", "Description", "@s30"}});
  const json book = json::parse(tool(kPython + " '" + script("read_workbook.py") + "' '" + openWithExcel(id) + "'"));
  launcher->launches.clear();
  kits::setSpreadsheetAutomation(false);
  const json rows = json::parse(tool(kPython + " '" + script("read_tab_file.py") + "' '" + openWithExcel(id) + "'"));
  for (const json& read : {book["rows"], rows}) {
    ASSERT_EQ(read.size(), 8u) << read.dump();
    EXPECT_EQ(read[6], json({"F6", "M\u00fcller & S\u00f8n"}));
    EXPECT_EQ(read[7], json({"G7", "Caf\u00e9"}));  // valid text beside it stays as it is
  }
}

TEST_F(Spreadsheet, ColumnNamesRunPastZ) {
  const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
  for (const auto& [n, name] : cases) EXPECT_EQ(kits::OiExcel::ColumnName(n), name) << n;
}

}  // namespace
}  // namespace kesm2::testing
