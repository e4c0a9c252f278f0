// Sort order, totals row, totals by formula, running totals, page-feed marks and the per-column value
// rules, on the report writer's queues as a build leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kesm2/colvane/engine/column_values.h"
#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/state/result_row_parts.h"
#include "kesm2/colvane/engine/totals.h"

namespace kesm2 {
namespace {

class Totals : public ::testing::Test {
 protected:
  void SetUp() override { rw().initialise(); }

  void addColumn(const char* title, const char* picture, int slot, int total = 0, const char* formula = "",
                 const char* running = "", bool pageFeed = false) {
    auto& used = rw().UsedQueue;
    clearQueueBuffer(used);
    used.buf.UQColumnName = title;
    used.buf.UQFieldName = formula[0] ? "Calculated Field" : title;
    used.buf.UQOrder = static_cast<rt::Byte>(used.records() + 1);
    used.buf.UQUserPicture = picture;
    used.buf.UQPicture = picture;
    used.buf.DataQPointer = static_cast<rt::Byte>(slot);
    used.buf.UQTotal = static_cast<rt::Byte>(total);
    used.buf.UQFormula = formula;
    used.buf.UQRunning = running;
    used.buf.UQPageFeed = pageFeed;
    used.add();
    if (isNumberSlot(slot) && !formula[0]) ctx.NumericColumnNames[static_cast<std::size_t>(slot)] = title;
  }
  void addSortLevel(const char* title, const char* sign, int level) {
    auto& sort = rw().SortQueue;
    clearQueueBuffer(sort);
    sort.buf.SQFieldName = title;
    sort.buf.SQSign = sign;
    sort.buf.SQSort = static_cast<rt::Byte>(level);
    sort.add();
  }
  // A built row: text values for slots 1.., numbers for slots 21.., totalled as the frame does.
  void addRow(std::vector<std::string> texts, std::vector<double> numbers) {
    auto& data = rw().DataQueue;
    clearQueueBuffer(data);
    clearDataRow(data.buf);
    for (std::size_t i = 0; i < texts.size(); ++i) textSlot(data.buf, static_cast<int>(i) + 1) = texts[i];
    for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
      const int slot = c.DataQPointer;
      if (!isNumberSlot(slot) || static_cast<std::size_t>(slot - 21) >= numbers.size()) continue;
      ctx.ColumnValueReal = numbers[static_cast<std::size_t>(slot - 21)];
      storeColumnValue(ctx, c, data.buf);
    }
    data.buf.DQNaturalOrder = static_cast<rt::ULong>(data.records() + 1);
    data.add();
  }
  DataQueueRecord row(std::size_t i) { return rw().DataQueue.row(i); }

  ViewContext ctx;
};

TEST_F(Totals, SortOrderUsesSlotNumbersMajorFirst) {
  addColumn("Amount", "@n-15.2", 21);
  addColumn("Job", "@s10", 3);
  EXPECT_EQ(buildSortOrder(), "");
  addSortLevel("Amount", "-", 2);
  addSortLevel("Job", "+", 1);
  // Each level is six characters from its place: ",+DQ3 " then ",-DQ21", the first comma dropped.
  EXPECT_EQ(buildSortOrder(), "+DQ3 ,-DQ21");
  addRow({"", "", "B"}, {5});
  addRow({"", "", "A"}, {1});
  addRow({"", "", "A"}, {7});
  ctx.SortString = buildSortOrder();
  sortRows(ctx);
  EXPECT_EQ(row(1).DQNaturalOrder, 3u);
  EXPECT_EQ(row(2).DQNaturalOrder, 2u);
  EXPECT_EQ(row(3).DQNaturalOrder, 1u);
}

TEST_F(Totals, TotalsRowLabelsTheTextColumnBeforeTheFirstTotalledOne) {
  addColumn("Job", "@s10", 1);
  addColumn("Phase", "@s10", 2);
  addColumn("Amount", "@n-15.2", 21, 1);
  addColumn("Hours", "@n-9.2", 22, 1);
  addRow({"J1", "P1"}, {100.25, 0});
  addRow({"J2", "P2"}, {50, 0});
  ASSERT_TRUE(ctx.AnyColumnTotalled);
  addTotalsRow(ctx);
  ASSERT_EQ(rw().DataQueue.records(), 3u);
  const DataQueueRecord& totals = row(3);
  EXPECT_EQ(textSlot(totals, 1).clip(), "");
  EXPECT_EQ(textSlot(totals, 2).clip(), "Totals:");
  EXPECT_DOUBLE_EQ(numberSlot(totals, 21), 150.25);
  EXPECT_DOUBLE_EQ(numberSlot(totals, 22), 0);  // a total of 0 shows 0
  EXPECT_EQ(totals.DQNaturalOrder, 0u);
  EXPECT_EQ(totals.DQRecordID.clip(), "");
}

// The totals row has the list's own colours (-1) and no page-feed mark, whatever row the buffer held last
// (here the first row, read back after the running totals coloured it, as a print reads it).
TEST_F(Totals, TotalsRowHasTheListsOwnColours) {
  addColumn("Job", "@s10", 1);
  addColumn("Amount", "@n-15.2", 21, 1);
  addRow({"J1"}, {3});
  addRow({"J2"}, {4});
  computeRunningTotals(ctx);
  auto& data = rw().DataQueue;
  data.get(1);
  ASSERT_NE(slotBackground(data.buf, 21), -1);
  data.buf.DQ1_NFG = 255;
  data.buf.DQPageFeed = 1;
  addTotalsRow(ctx);
  const DataQueueRecord totals = row(3);
  for (const rt::FieldInfo& f : data.layout().fields()) {
    const std::string_view name = f.name;
    if (name.size() > 4 && name[name.size() - 4] == '_' && f.type == rt::TypeCode::LONG)
      EXPECT_EQ(rt::FieldRef(f, const_cast<DataQueueRecord*>(&totals)).number().toInt(), -1) << name;
  }
  EXPECT_EQ(totals.DQPageFeed, 0);
  EXPECT_DOUBLE_EQ(numberSlot(totals, 21), 7);
}

TEST_F(Totals, TotalsRowHasNoLabelWhenTheFirstTotalledColumnComesFirst) {
  addColumn("Amount", "@n-15.2", 21, 1);
  addColumn("Job", "@s10", 1);
  addRow({"J1"}, {3});
  addTotalsRow(ctx);
  EXPECT_EQ(textSlot(row(2), 1).clip(), "");
}

TEST_F(Totals, CalculatedColumnTotalledByFormulaUsesTheColumnTotals) {
  addColumn("Job", "@s10", 1);
  addColumn("Cost", "@n-15.2", 21, 1);
  addColumn("Revenue", "@n-15.2", 22, 1);
  addColumn("Margin", "@n-9.2", 23, 2, "{Cost}/{Revenue}");
  addColumn("Twice", "@n-9.2", 24, 2, "{Cost}+{Cost}");
  addRow({"J1"}, {100, 100, 1, 7});
  addRow({"J2"}, {300, 400, 1, 7});
  addTotalsRow(ctx);
  const DataQueueRecord& totals = row(3);
  EXPECT_DOUBLE_EQ(numberSlot(totals, 21), 400);
  EXPECT_DOUBLE_EQ(numberSlot(totals, 22), 500);
  EXPECT_DOUBLE_EQ(numberSlot(totals, 23), 0.8);
  // The second {Cost} keeps its braces: the formula fails and the plain sum stays.
  EXPECT_DOUBLE_EQ(numberSlot(totals, 24), 14);
}

TEST_F(Totals, RunningTotalsFollowTheListOrderAndSkipTheTotalsRow) {
  addColumn("Job", "@s10", 1);
  addColumn("Amount", "@n-15.2", 21, 1);
  addColumn("Running", "@n-15.2", 22, 0, "", "Amount");
  addColumn("Running Too", "@n-15.2", 23, 0, "", "Amount");
  addColumn("From Text", "@n-15.2", 24, 0, "", "Job");
  addRow({"B"}, {10.005});
  addRow({"A"}, {20});
  addRow({"C"}, {-5});
  addTotalsRow(ctx);
  computeRunningTotals(ctx);
  EXPECT_DOUBLE_EQ(numberSlot(row(1), 22), 10.01);
  EXPECT_DOUBLE_EQ(numberSlot(row(2), 22), 30.01);
  EXPECT_DOUBLE_EQ(numberSlot(row(3), 22), 25.01);
  EXPECT_DOUBLE_EQ(numberSlot(row(3), 23), 25.01);
  EXPECT_DOUBLE_EQ(numberSlot(row(3), 24), 0);
  EXPECT_DOUBLE_EQ(numberSlot(row(4), 22), 0);  // the totals row
  EXPECT_NE(row(1).DQ1_NBG, -1);
  EXPECT_EQ(row(2).DQ1_NBG, -1);
  // Re-sorted, the sums run in the new order.
  addSortLevel("Job", "+", 1);
  rw().DataQueue.get(4);
  rw().DataQueue.remove();
  ctx.SortString = buildSortOrder();
  sortRows(ctx);
  computeRunningTotals(ctx);
  EXPECT_EQ(textSlot(row(1), 1).clip(), "A");
  EXPECT_DOUBLE_EQ(numberSlot(row(1), 22), 20);
  EXPECT_DOUBLE_EQ(numberSlot(row(2), 22), 30.01);
}

// The result row's declared parts against the writers: rows filled as a build fills them (each column's
// value stored by storeColumnValue, the record key, the natural order) differ from the first row only
// within the parts declared each record's, and the totals pass (running totals, row colours) changes a
// row only within the parts declared its own, the places a packed DataQueue keeps apart.
TEST_F(Totals, TheWritersKeepToTheResultRowsDeclaredParts) {
  addColumn("Job", "@s10", 1);
  addColumn("Amount", "@n-15.2", 21, 1);
  addColumn("Running", "@n-15.2", 22, 0, "", "Amount");
  addColumn("Twice", "@n-15.2", 22, 0, "", "Running");  // a second running total into the same slot
  addColumn("Notes", "@s300", kMemoSlot);
  addColumn("Hidden", "@s1", 41);  // no slot of its own: never written
  auto& data = rw().DataQueue;
  ASSERT_TRUE(data.declareRowParts(resultRowParts()));
  const rt::RowParts parts = data.rowParts();
  clearQueueBuffer(data);
  for (unsigned n = 1; n <= 6; ++n) {
    clearDataRow(data.buf);
    for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
      ctx.ColumnValueText = "value " + std::to_string(n * 31);
      ctx.ColumnValueReal = n * 1.5;
      ctx.ColumnValueMemo = std::string(n * 40, 'm');
      storeColumnValue(ctx, c, data.buf);
    }
    data.buf.DQRecordID = "JOB" + std::to_string(n);
    data.buf.DQNaturalOrder = n;
    ASSERT_EQ(data.addChanged(), 0);  // where asserts are on, checked against the first row
  }
  addTotalsRow(ctx);
  const std::vector<DataQueueRecord> built = data.rows().copy();
  const rt::RecordLayout& layout = DataQueueRecord::layout();
  for (std::size_t r = 1; r + 1 < built.size(); ++r)
    EXPECT_EQ(rt::fieldOutside(layout, parts.eachRow, &built[0], &built[r]), -1) << "row " << r + 1;
  computeRunningTotals(ctx);
  for (std::size_t r = 0; r < built.size(); ++r) {
    const DataQueueRecord after = row(r + 1);
    const int field = rt::fieldOutside(layout, parts.laterPass, &built[r], &after);
    EXPECT_EQ(field, -1) << "row " << r + 1 << ": " << layout.fields()[static_cast<std::size_t>(std::max(field, 0))].name;
  }
  // Of the two running totals into one slot the later counts: the sum of the first's 1.5, 4.5 and 9.
  EXPECT_DOUBLE_EQ(numberSlot(row(3), 22), 15);
  EXPECT_NE(row(1).DQ1_NBG, row(2).DQ1_NBG);
}

TEST_F(Totals, PageFeedMarksEachChangeOfTheColumnTotalsRowIncluded) {
  addColumn("Job", "@s10", 1, 0, "", "", true);
  addColumn("Amount", "@n-15.2", 21, 1);
  addRow({"J1"}, {1});
  addRow({"J1"}, {2});
  addRow({"J2"}, {3});
  addTotalsRow(ctx);
  markGroupBreaks(ctx);
  std::vector<int> marks;
  for (const DataQueueRecord& r : rw().DataQueue.rows()) marks.push_back(r.DQPageFeed);
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 1, 1}));
}

TEST_F(Totals, NumericPageFeedColumnMarksWhereTheNumberChanges) {
  addColumn("Period", "@n3", 21, 0, "", "", true);
  addRow({}, {0});
  addRow({}, {1});
  addRow({}, {1});
  markGroupBreaks(ctx);
  std::vector<int> marks;
  for (const DataQueueRecord& r : rw().DataQueue.rows()) marks.push_back(r.DQPageFeed);
  EXPECT_EQ(marks, (std::vector<int>{0, 1, 0}));
}

TEST(ColumnValues, FlagDisplaysByType) {
  struct Case {
    const char* type;
    const char* text;
    double number;
    const char* fromText;
    const char* fromNumber;
  };
  const Case cases[] = {
      {"YN", "1", 0.004, "Yes", "No"},    {"YN", "00", -0.01, "Yes", "Yes"}, {"TF", "0", 1, "False", "True"},
      {"TF", "", 0.01, "False", "True"},  {"Check", "x", 0, "X", ""},        {"Check", "0", -3, "", "X"},
      {"", "abc", 5, "abc", "keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + c.text);
    UsedQueueRecord column{};
    column.UQTrueFalseType = c.type;
    ViewContext ctx;
    ctx.ColumnValueText = c.text;
    formatFlagText(ctx, column);
    EXPECT_EQ(ctx.ColumnValueText, c.fromText);
    ctx.ColumnValueText = "keep";
    ctx.ColumnValueReal = c.number;
    formatFlagNumber(ctx, column);
    EXPECT_EQ(ctx.ColumnValueText, c.fromNumber);
  }
}

TEST(ColumnValues, TextFieldWithNumericUserPictureIsStoredAsItsNumber) {
  rw().initialise();
  UsedQueueRecord column{};
  column.UQPicture = "@s20";
  column.UQUserPicture = "@n12.2";
  column.DataQPointer = 21;
  column.UQTotal = 1;
  ViewContext ctx;
  DataQueueRecord row{};
  ctx.ColumnValueText = "1,234.50";
  storeColumnValue(ctx, column, row);
  EXPECT_DOUBLE_EQ(numberSlot(row, 21), 1234.5);
  EXPECT_DOUBLE_EQ(ctx.ColumnTotals[0], 1234.5);
  // The twelfth text slot keeps the whole value.
  column.UQPicture = column.UQUserPicture = "@s40";
  column.DataQPointer = 12;
  ctx.ColumnValueText = "Riverside Community Center";
  storeColumnValue(ctx, column, row);
  EXPECT_EQ(textSlot(row, 12).clip(), "Riverside Community Center");
}

}  // namespace
}  // namespace kesm2
