// Open with Excel: the workbook read back by unzip and by a Python reader (titles, every row, the totals
// row last, widths, fonts), and without a spreadsheet program the TAB-separated file read by Python's csv
// module; both opened through the run-a-file service.
#include <gtest/gtest.h>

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
    ["A1", "Alpha", "3/15/20", 1002.5, null],
    ["B2", "Bravo", "3/15/20", 1002.5, null],
    ["C3", "Charl", "3/15/20", 3003.5, null],
    ["D4", "Delta", "3/15/20", 1002.5, null],
    ["E5", "Echo", "3/15/20", 2, null]])");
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

TEST_F(Spreadsheet, ColumnNamesRunPastZ) {
  const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
  for (const auto& [n, name] : cases) EXPECT_EQ(kits::OiExcel::ColumnName(n), name) << n;
}

}  // namespace
}  // namespace kesm2::testing
