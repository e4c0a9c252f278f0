// The rows of a print: group breaks from the last sort level to the first, repeated heading values left
// out, subtotal and report-total lines with their labels, subtotals-only mode, page feeds, double
// spacing, and the export lines written beside them.
#include <gtest/gtest.h>

#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/queues.h"
#include "tests/colvane/print/print_fixture.h"

namespace kesm2::testing {
namespace {

using Lines = std::vector<std::string>;
using kesdata::CRH;

// Columns wide enough for their subtotal labels: a label is cut where the first total's text begins.
Column wide(Column c) {
  // The column is taken by value and handed back, so the constants below can be built from a plain
  // column in one expression.
  c.width = 60;
  return c;
}
// The number after the name is the slot under which a row gives the column's value: texts 1 and 2
// here, number 21 for the amount. The format follows it, and the trailing 1 is on the columns
// whose totals the expected lines show.
const Column kCity = wide({"City", 1});
const Column kJob = wide({"Job", 2});
const Column kAmount = wide({"Amount", 21, "@n-12.2", 1});

class Breaks : public PrintFixture {
 protected:
  // The labels of the subtotal and total lines, in the order they printed.
  Lines totalLabels() const {
    // Both bands are read because subtotals-only mode prints its inner groups as ?NODETAILS
    // instead of ?TOTALS. The other texts of those bands, such as the amounts, are passed over.
    Lines out;
    for (const auto& e : lastPrintRun().bandLog)
      if (e.band == "?TOTALS" || e.band == "?NODETAILS")
        for (const auto& [equate, text] : e.texts)
          if (equate == "?TOTALTEXT") out.push_back(text);
    return out;
  }
};

// Row 3 changes only the job, so only J1 closes, with 10 + 5 = 15. Row 4 changes the city, which
// closes J2 with 7 and then Ashby with 22. The end of the rows closes J3, Bolton and the report,
// in that order.
TEST_F(Breaks, WhenCityAndJobBothChangeTheJobLinePrintsFirstAndRepeatedValuesPrintBlank) {
  columns({kCity, kJob, kAmount});
  levels({{"City", "H", "S"}, {"Job", "H", "S"}});
  // A row is its texts by slot, then its numbers by slot; a page-feed flag and a memo may follow.
  rows({{{{1, "Ashby"}, {2, "J1"}}, {{21, 10}}},
        {{{1, "Ashby"}, {2, "J1"}}, {{21, 5}}},
        {{{1, "Ashby"}, {2, "J2"}}, {{21, 7}}},
        {{{1, "Bolton"}, {2, "J3"}}, {{21, 1}}},
        {{}, {{21, 23}}}});  // the caller's totals row: never printed
  print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  // A spacer follows every total line, including the report total at the very end.
  EXPECT_EQ(bodyBands(), (Lines{"?DETAIL", "?DETAIL", "?TOTALS", "?SPACE", "?DETAIL", "?TOTALS", "?SPACE", "?TOTALS",
                                "?SPACE", "?DETAIL", "?TOTALS", "?SPACE", "?TOTALS", "?SPACE", "?TOTALS", "?SPACE"}));
  EXPECT_EQ(totalLabels(), (Lines{"Job J1 Total:", "Job J2 Total:", "City Ashby Total:", "Job J3 Total:",
                                  "City Bolton Total:", "Report Total:"}));
  // A label stands in the field of its own level's column: the job labels come after one TAB, the
  // city labels at the start. The second row repeats both headings, so just its amount is left
  // after two TABs. The last spacer has no blank line here.
  EXPECT_EQ(exportBody(), (Lines{"Ashby\tJ1\t10.00", "\t\t5.00", "\tJob J1 Total:\t15.00", "", "\tJ2\t7.00",
                                 "\tJob J2 Total:\t7.00", "", "City Ashby Total:\t\t22.00", "", "Bolton\tJ3\t1.00",
                                 "\tJob J3 Total:\t1.00", "", "City Bolton Total:\t\t1.00", "",
                                 "Report Total:\t\t23.00"}));
  const auto& log = lastPrintRun().bandLog;
  std::vector<std::map<std::string, std::string>> details;
  for (const auto& e : log)
    if (e.band == "?DETAIL") details.push_back(printed(e));
  // The indexes below reach up to 3, so a wrong count has to end the test here.
  ASSERT_EQ(details.size(), 4u);
  // A value left out has no entry in the printed map, so it is counted; at() would throw for it.
  EXPECT_EQ(details[1].count("?PRINTSTRING1"), 0u);  // Ashby repeated
  EXPECT_EQ(details[2].at("?PRINTSTRING2"), "J2");
  EXPECT_EQ(details[3].at("?PRINTSTRING2"), "J3");  // a new city shows its job even if the job were the same
}

// None of these cases has a totalled column, so the rows come without a totals row and no
// report-total label is expected.
TEST_F(Breaks, SortValuesAreComparedWholeAndLabelsWithoutHeadingsHaveNoValue) {
  struct Case {
    const char* name;
    Level level;
    Column column;
    std::vector<Row> rows;
    Lines labels;
  };
  // The two values differ only in character 61. A comparison cut at 60 characters would take them
  // for one group. Their labels, cut at 50, are the same text (the heading, a blank and 45 x), so
  // it is the number of labels that shows the break. In the last case 1.234 and 1.231 would
  // likewise merge if rounded to two decimals.
  const std::string long1 = std::string(60, 'x') + "1", long2 = std::string(60, 'x') + "2";
  const Column qty{"Qty", 22, "@n-9.3"};
  const Case cases[] = {
      {"subtotal without heading: the name, two blanks, Total:", {"City", "", "S"}, kCity,
       {{{{1, "Ashby"}}, {}}, {{{1, "Ashby"}}, {}}, {{{1, "Bolton"}}, {}}},
       {"City  Total:", "City  Total:"}},
      {"a 61-character value breaks only when it changes", {"City", "H", "S"}, kCity,
       {{{{1, long1}}, {}}, {{{1, long1}}, {}}, {{{1, long2}}, {}}},
       {("City " + long1).substr(0, 50), ("City " + long2).substr(0, 50)}},
      {"numbers are compared unrounded", {"Qty", "H", "S"}, qty,
       {{{}, {{22, 1.234}}}, {{}, {{22, 1.234}}}, {{}, {{22, 1.231}}}},
       {"Qty 1.234 Total:", "Qty 1.231 Total:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    columns({c.column});
    levels({c.level});
    rows(c.rows);
    print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
    EXPECT_EQ(totalLabels(), c.labels);
  }
}

// The position among the printed columns decides the field, not the slot. Job has slot 2 but is
// printed third, so its label follows two TABs; placed by slot it would follow one.
TEST_F(Breaks, ASubtotalLabelGoesIntoTheFieldOfItsSortColumn) {
  struct Case {
    const char* name;
    std::vector<Column> columns;
    Level level;
    std::vector<Row> rows;
    std::string subtotalLine;
  } cases[] = {
      {"a text column in slot 2 at position 3", {kAmount, kCity, kJob}, {"Job", "", "S"},
       {{{{2, "J1"}}, {{21, 5}}}, {{{2, "J2"}}, {{21, 1}}}, {{}, {{21, 6}}}}, "5.00\t\tJob  Total:"},
      {"a numeric column", {{"Qty", 22, "@n-9.3"}, kAmount}, {"Qty", "", "S"},
       {{{}, {{22, 1}, {21, 5}}}, {{}, {{22, 2}, {21, 1}}}, {{}, {{21, 6}}}}, "Qty  Total:\t5.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    columns(c.columns);
    levels({c.level});
    rows(c.rows);
    print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
    const Lines body = exportBody();
    ASSERT_GE(body.size(), 3u);
    EXPECT_EQ(body[1], c.subtotalLine);
    EXPECT_TRUE(body.back().starts_with("Report Total:\t") || body.back().starts_with("Report Total:")) << body.back();
  }
}

// The outer group a1 closes with 1 + 2 = 3 on a ?TOTALS line after its two inner lines; a2 holds
// b3 alone, so its 4 appears twice.
TEST_F(Breaks, SubtotalsOnlyPrintsOneLinePerInnerGroupAndTotalsLinesForOuterOnes) {
  CRH.SubtotalsOnly = 1;
  columns({{"A", 1}, {"B", 2}, kAmount});
  levels({{"A", "", "S"}, {"B", "", "S"}});
  rows({{{{1, "a1"}, {2, "b1"}}, {{21, 1}}},
        {{{1, "a1"}, {2, "b2"}}, {{21, 2}}},
        {{{1, "a2"}, {2, "b3"}}, {{21, 4}}},
        {{}, {{21, 7}}}});
  print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  // The inner line b3 gets a spacer because it is the last one; b1 and b2 have none after them.
  EXPECT_EQ(bodyBands(), (Lines{"?NODETAILS", "?NODETAILS", "?TOTALS", "?SPACE", "?NODETAILS", "?SPACE", "?TOTALS",
                                "?SPACE", "?TOTALS", "?SPACE"}));
  // A subtotal line of this mode carries the group's texts (of its last row) and its totals.
  EXPECT_EQ(exportBody(), (Lines{"a1\tb1\t1.00", "a1\tb2\t2.00", "a1\tb2\t3.00", "", "a2\tb3\t4.00", "",
                                 "a2\tb3\t4.00", "", "Report Total:\t\t7.00"}));
  // The text is cut to the 11 characters of the expected words, so whatever follows them is not
  // checked.
  EXPECT_EQ(lastPrintRun().controls.at("?LIMIT1").use.text().substr(0, 11), "Totals Only");
}

TEST_F(Breaks, APageFeedOnTheFirstRowIsIgnoredAndDoubleSpacingAddsASpacerAfterEachLine) {
  columns({kJob});
  // The third member of a row is its page-feed flag. On J1 it would only give an empty first page;
  // on J3 it puts ?PAGEFEED before the detail and makes the second page.
  rows({{{{2, "J1"}}, {}, 1}, {{{2, "J2"}}, {}, 0}, {{{2, "J3"}}, {}, 1}});
  print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  EXPECT_EQ(bodyBands(), (Lines{"?DETAIL", "?DETAIL", "?PAGEFEED", "?DETAIL", "?SPACE"}));
  EXPECT_EQ(lastPrintRun().pages, 2u);

  // The column stays as set above; only the rows are replaced, now without page feeds.
  CRH.DoubleSpace = 1;
  rows({{{{2, "J1"}}, {}}, {{{2, "J2"}}, {}}});
  print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  // Two spacers belong to the two lines and the third closes the report. The closing one adds no
  // blank line to the export, which therefore has four lines and not five.
  EXPECT_EQ(bodyBands(), (Lines{"?DETAIL", "?SPACE", "?DETAIL", "?SPACE", "?SPACE"}));
  EXPECT_EQ(exportBody(), (Lines{"J1", "", "J2", ""}));
}

TEST_F(Breaks, AnEmptyResultPrintsEachSubtotalLevelOnceAndTheReportTotal) {
  columns({kCity, kAmount});
  levels({{"City", "H", "S"}});
  // With no row to take a heading value from, the label keeps the blanks on both sides of the
  // missing value, hence two of them before the colon word.
  rows({{{}, {{21, 0}}}});  // only the totals row
  print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  EXPECT_EQ(bodyBands(), (Lines{"?TOTALS", "?SPACE", "?TOTALS", "?SPACE"}));
  EXPECT_EQ(totalLabels(), (Lines{"City  Total:", "Report Total:"}));
}

TEST_F(Breaks, ExportLinesFollowTheColumnsAsPrinted) {
  struct Case {
    const char* name;
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::string line;
  };
  std::vector<Column> fifteen;
  for (int slot = 1; slot <= 15; ++slot) fifteen.push_back({"T" + std::to_string(slot), slot});
  std::vector<Column> lastSlots;
  Row lastValues;
  for (int slot = 36; slot <= 40; ++slot) {
    lastSlots.push_back({"N" + std::to_string(slot), slot, "@n5"});
    lastValues.numbers[slot] = slot;
  }
  // The memo text is the fourth member of a row. Its field stays empty in the export line, but the
  // TAB before it is kept.
  Column memo{"Memo", 42, "@s300"};
  memo.width = 40;
  // Fields are joined by TABs, so n columns give n - 1 of them even when every field is blank: 15
  // columns, 14 TABs. Trimming applies to the blanks of a field and leaves the TABs at the line's
  // end.
  const Case cases[] = {
      {"job, amount and memo: the memo's field is empty",
       {kJob, {"Amount", 21, "@n-21.2"}, memo},
       {{{{2, "J100"}}, {{21, -1234.5}}, 0, "a memo"}},
       "J100\t-1,234.50\t"},
      {"leading blanks stay, trailing ones go", {kJob, kCity}, {{{{2, "  J1  "}, {1, "Ashby"}}, {}}}, "  J1\tAshby"},
      {"fifteen blank texts: fourteen TABs", fifteen, {{{}, {}}}, std::string(14, '\t')},
      {"slots 36 to 40 reach the line", lastSlots, {lastValues}, "36\t37\t38\t39\t40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    columns(c.columns);
    levels({});
    rows(c.rows);
    print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
    ASSERT_FALSE(exportBody().empty());
    EXPECT_EQ(exportBody()[0], c.line);
  }
  // The last case is still the latest run here. Slot 36 is the sixteenth number, counting from
  // slot 21, and is printed first, at 10. Slot 40 is the fifth column, four steps of 300 further
  // on, at 1210.
  EXPECT_EQ(lastPrintRun().controls.at("?PRINTNUMERIC16").x, 10);
  EXPECT_EQ(lastPrintRun().controls.at("?H40").x, 10 + 4 * 300);
}

// Ten columns get a check box; the eleventh has to fall back to its text, so that no column is
// left without anything printed.
TEST_F(Breaks, ElevenCheckColumnsAllPrintSomething) {
  std::vector<Column> cols;
  Row row;
  for (int slot = 1; slot <= 11; ++slot) {
    Column c{"C" + std::to_string(slot), slot};
    c.width = 4;
    c.justification = "Left";
    c.trueFalse = "Check";
    cols.push_back(c);
    row.texts[slot] = "X";
  }
  columns(cols);
  rows({row});
  print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  const auto& controls = lastPrintRun().controls;
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(controls.at("?CHECK" + std::to_string(i)).hidden);
    // The columns are 60 apart and the box stands 30 into its column: box 3 is at 10 + 120 + 30 =
    // 160.
    EXPECT_EQ(controls.at("?CHECK" + std::to_string(i)).x, 10 + (i - 1) * 60 + 30);
    EXPECT_TRUE(controls.at("?PRINTSTRING" + std::to_string(i)).hidden);
  }
  // The eleventh keeps its text where the tenth's box would have moved to it.
  EXPECT_FALSE(controls.at("?PRINTSTRING11").hidden);
  EXPECT_EQ(controls.at("?PRINTSTRING11").x, 10 + 10 * 60);
  for (const auto& e : lastPrintRun().bandLog)
    if (e.band == "?DETAIL") {
      // The box receives the row's value under its own equate, which shows that the hidden text
      // control is replaced and the value is not lost.
      EXPECT_EQ(printed(e).at("?CHECK10"), "X");
    }
}

}  // namespace
}  // namespace kesm2::testing
