// The definition window's column and sort-level actions, the builders' insertion at the cursor, the
// column picture's choices and the formula check.
#include <gtest/gtest.h>

#include "kesm2/colvane/library/change_field_attributes.h"
#include "kesm2/colvane/library/definition_lists.h"
#include "kesm2/colvane/library/formula_check.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"

namespace {

using namespace kesm2;

// Seeds the shared report state with five catalogue fields of different pictures: two texts, one
// long enough to be a memo, a decimal number, a date and a whole number. The tests address queue
// rows by 1-based position, so the order of this list fixes the row numbers used below.
class Columns : public ::testing::Test {
 protected:
  void SetUp() override {
    rw().initialise();
    int sort = 0;
    for (auto [name, picture] : {std::pair{"Job Number", "@s10"}, std::pair{"Notes", "@s300"}, std::pair{"Amount", "@n-14.2"},
                                 std::pair{"Date", "@d1"}, std::pair{"Count", "@n_10"}}) {
      auto& q = rw().AvailableQueue;
      clearQueueBuffer(q);
      q.buf.AVFieldName = name;
      q.buf.AVPicture = picture;
      // The number records the field's place in the catalogue, 1 for Job Number up to 5 for Count.
      // The removal tests expect a field to come back in this order, not at the end of the list.
      q.buf.AVSort = static_cast<rt::ULong>(++sort);
      q.add();
    }
  }
  std::vector<std::string> used() {
    std::vector<std::string> out;
    for (const auto& u : rw().UsedQueue.rows()) out.push_back(u.UQColumnName.clip());
    return out;
  }
  std::vector<std::string> available() {
    std::vector<std::string> out;
    for (const auto& a : rw().AvailableQueue.rows()) out.push_back(a.AVFieldName.clip());
    return out;
  }
  // Packs position, sign and heading into one string, such as "2-Notes" for a descending second
  // level, so that a single comparison covers order, renumbering and direction.
  std::vector<std::string> levels() {
    std::vector<std::string> out;
    for (const auto& s : rw().SortQueue.rows()) out.push_back(std::to_string(s.SQSort) + s.SQSign.clip() + s.SQFieldName.clip());
    return out;
  }
  const UsedQueueRecord& column(const std::string& name) {
    for (const auto& u : rw().UsedQueue.rows())
      if (u.UQColumnName == name) return u;
    // There is no record to return a reference to, so a missing heading throws and the test ends
    // as a failure.
    throw std::runtime_error("no column " + name);
  }
};

TEST_F(Columns, DefaultAttributesFollowThePictureAndTheFontAtSize9) {
  // Widths are reckoned for size 8 and scaled to the font. The cases below fit four units a
  // character: @s10 gives 10 * 4 * 9/8 = 45, @n-14.2 gives 14 * 4 * 9/8 = 63, and Notes cut to
  // @s40 gives 180.
  const double factor = 9.0 / 8.0;
  AddAllColumns(factor);
  struct Case {
    const char* name;
    const char* userPicture;
    const char* justification;
    int decimals;
    unsigned width;
  };
  for (const Case& c : {Case{"Job Number", "@s10", "Left", 0, 45}, Case{"Notes", "@s40", "Left", 0, 180},
                        Case{"Amount", "@n-14.2", "Right", 2, 63}, Case{"Date", "@d1", "Right", 0, 45},
                        Case{"Count", "@n_10", "Right", 0, 45}}) {
    const UsedQueueRecord& u = column(c.name);
    EXPECT_EQ(u.UQUserPicture.clip(), c.userPicture) << c.name;
    EXPECT_EQ(u.UQJustification.clip(), c.justification) << c.name;
    EXPECT_EQ(u.UQDecimalPlaces, c.decimals) << c.name;
    EXPECT_EQ(u.UQWidth, c.width) << c.name;
    EXPECT_EQ(u.UQCase.clip(), "Mixed") << c.name;
  }
  EXPECT_TRUE(available().empty());
  // One at a time, a long text shows as @s100: 400 units at size 8, 450 at size 9.
  std::size_t ignored = 0;
  // Notes is the second column. Once it is back it is the sole available field, which is why the
  // add below takes row 1 and puts it after column 1.
  RemoveColumn(2, ignored);
  ASSERT_EQ(available(), std::vector<std::string>{"Notes"});
  AddColumn(1, 1, factor);
  EXPECT_EQ(column("Notes").UQUserPicture.clip(), "@s100");
  EXPECT_EQ(column("Notes").UQWidth, 450u);
}

TEST_F(Columns, AddPlacesTheFieldAfterTheSelectedColumn) {
  EXPECT_EQ(AddColumn(1, 0, 1), 1u);  // an empty list: the first column
  // Each add takes its field out of the available list, so row 1 is a new field each time: Job
  // Number, then Notes, then Amount. The third call selects column 1, and Amount lands between the
  // other two.
  EXPECT_EQ(AddColumn(1, 0, 1), 2u);  // nothing selected: after the first
  EXPECT_EQ(AddColumn(1, 1, 1), 2u);
  EXPECT_EQ(used(), (std::vector<std::string>{"Job Number", "Amount", "Notes"}));
  EXPECT_EQ(available(), (std::vector<std::string>{"Date", "Count"}));
  for (std::size_t i = 1; i <= rw().UsedQueue.records(); ++i) EXPECT_EQ(rw().UsedQueue.row(i).UQOrder, i);
}

TEST_F(Columns, AddAllAppendsAfterTheColumnsThereAre) {
  // Amount is row 3 of the available list. With it gone Job Number is still row 1, and it is
  // placed after Amount, so the columns start out of catalogue order before the rest are appended.
  AddColumn(3, 0, 1);
  AddColumn(1, 1, 1);
  AddAllColumns(1);
  EXPECT_EQ(used(), (std::vector<std::string>{"Amount", "Job Number", "Notes", "Date", "Count"}));
  for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(rw().UsedQueue.row(i).UQOrder, i);
}

TEST_F(Columns, RemoveReturnsTheFieldToItsCatalogueLabelAndPlaceAndDropsItsSortLevel) {
  AddAllColumns(1);
  auto& u = rw().UsedQueue;
  // A queue row is edited through the buffer: get loads it, put writes it back. Changing the
  // buffer alone would leave the row as it was.
  u.get(3);
  u.buf.UQColumnName = "Contract";  // the user renamed Amount
  u.put();
  // Filled after the rename, so the list offers the column as Contract. Each level added then
  // leaves the list, which shifts the rows: Date is row 4, Notes is still row 2 and Job Number row
  // 1.
  FillSortAvailable();
  AddSortLevel(4);  // Date
  AddSortLevel(2);  // Notes (the list lost Date)
  AddSortLevel(1);  // Job Number
  ASSERT_EQ(levels(), (std::vector<std::string>{"1+Date", "2+Notes", "3+Job Number"}));
  // The list is filled again so that it holds Contract when that column is removed; otherwise the
  // check further down on the sort list would have nothing to catch.
  FillSortAvailable();
  std::size_t back = 0;
  EXPECT_EQ(RemoveColumn(2, back), 2u);  // Notes
  EXPECT_EQ(available(), std::vector<std::string>{"Notes"});
  // The second argument returns the row the field took in the available list: Notes is alone there
  // at 1, and Amount then follows it at 2.
  EXPECT_EQ(back, 1u);
  EXPECT_EQ(levels(), (std::vector<std::string>{"1+Date", "2+Job Number"}));
  EXPECT_EQ(RemoveColumn(2, back), 2u);  // Contract
  EXPECT_EQ(available(), (std::vector<std::string>{"Notes", "Amount"}));
  EXPECT_EQ(back, 2u);
  EXPECT_EQ(used(), (std::vector<std::string>{"Job Number", "Date", "Count"}));
  // The sort list knows the column by the user's heading, while the available list gets the
  // catalogue name back, so a removal has to clear both names in the right place.
  for (const auto& s : rw().SortAvailableQueue.rows()) EXPECT_NE(s.SAFieldName.clip(), "Contract");
  EXPECT_EQ(RemoveColumn(3, back), 2u);  // the last row: the one before it is selected
  RemoveAllColumns();
  EXPECT_TRUE(levels().empty());
  EXPECT_EQ(available(), (std::vector<std::string>{"Job Number", "Notes", "Amount", "Date", "Count"}));
}

TEST_F(Columns, ComputedColumnsNeverEnterTheCatalogue) {
  AddAllColumns(1);
  AppendComputedColumn(kCalculatedField, 9.0 / 8.0);
  AppendComputedColumn(kRunningTotal, 1);
  EXPECT_EQ(column("Calculated Field").UQUserPicture.clip(), "@n-21.2");
  // 63 is 56 units at size 8 times 9/8, the width of a 14-character number. It does not follow the
  // 21 characters of the picture.
  EXPECT_EQ(column("Calculated Field").UQWidth, 63u);
  EXPECT_EQ(column("Running Total").UQUserPicture.clip(), "@n-21.2b");
  EXPECT_EQ(column("Running Total").UQOrder, 7);
  std::size_t back = 0;
  RemoveColumn(6, back);
  // A computed column has no row to go back to in the available list, and 0 reports that. The five
  // catalogue fields are still what returns when the rest are removed.
  EXPECT_EQ(back, 0u);
  RemoveAllColumns();
  EXPECT_EQ(available().size(), 5u);
}

// The cases run one after another on the same queue, so each expected order starts from the one
// before it; inserting or reordering a case changes those that follow. A move past either end
// leaves the order and the selection as they were.
TEST_F(Columns, MovesKeepTheOrderWithoutGaps) {
  AddAllColumns(1);
  struct Case {
    std::size_t row;
    Move move;
    std::size_t selected;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {3, Move::Up, 2, {"Job Number", "Amount", "Notes", "Date", "Count"}},
      {1, Move::Up, 1, {"Job Number", "Amount", "Notes", "Date", "Count"}},
      {1, Move::Down, 2, {"Amount", "Job Number", "Notes", "Date", "Count"}},
      {4, Move::Top, 1, {"Date", "Amount", "Job Number", "Notes", "Count"}},
      {2, Move::Bottom, 5, {"Date", "Job Number", "Notes", "Count", "Amount"}},
      {5, Move::Down, 5, {"Date", "Job Number", "Notes", "Count", "Amount"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveColumn(c.row, c.move), c.selected);
    EXPECT_EQ(used(), c.order);
    for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(rw().UsedQueue.row(i).UQOrder, i);
  }
}

TEST_F(Columns, SlotsAreGivenFreshInColumnOrderWithinTheLimits) {
  auto add = [](const char* name, const char* picture, const char* userPicture, int slot) {
    auto& u = rw().UsedQueue;
    clearQueueBuffer(u);
    u.buf.UQColumnName = name;
    u.buf.UQPicture = picture;
    u.buf.UQUserPicture = userPicture;
    // A slot left over from an earlier definition. The expected results ignore these numbers,
    // which shows that slots are given from the start each time.
    u.buf.DataQPointer = static_cast<rt::Byte>(slot);
    u.buf.UQOrder = static_cast<rt::Byte>(u.records() + 1);
    u.add();
  };
  add("A", "@s10", "@s10", 3);
  add("B", "@n-14.2", "@n-14.2", 30);
  add("Memo", "@s300", "@s100", 9);
  add("C", "@s10", "@s10", 7);
  add("D", "@d1", "@d1", 1);
  add("E", "@n-14.2", "@s100", 0);  // a number shown as text takes a text slot
  EXPECT_EQ(AssignValueSlots().message, "");
  std::vector<int> slots;
  for (const auto& u : rw().UsedQueue.rows()) slots.push_back(u.DataQPointer);
  // Texts count up from 1 and numbers from 21, each in column order, and the memo gets 42. A, C
  // and E take 1, 2 and 3; B and the date D take 21 and 22. The choice follows the picture shown
  // to the user, except for the memo, whose catalogue picture is @s300 although it is shown as
  // @s100.
  EXPECT_EQ(slots, (std::vector<int>{1, 21, 42, 2, 22, 3}));

  rw().UsedQueue.free();
  for (int i = 0; i < 20; ++i) add(("T" + std::to_string(i)).c_str(), "@s10", "@s10", 0);
  for (int i = 0; i < 20; ++i) add(("N" + std::to_string(i)).c_str(), "@n9", "@n9", 0);
  // Twenty of each kind is the most that fits. The memo added next is refused as a text too many,
  // although its own slot lies outside the text range.
  EXPECT_EQ(AssignValueSlots().message, "");
  add("Memo", "@s300", "@s100", 0);
  EXPECT_EQ(AssignValueSlots().message, kTooManyTextText);
  EXPECT_EQ(rw().UsedQueue.row(1).DataQPointer, 1);  // a refusal gives no slot anew
  // Row 41 is the memo. It has to go first, or the text refusal would hide the one for numbers;
  // the column added after it is shown as a date and counts as the twenty-first number.
  rw().UsedQueue.get(41);
  rw().UsedQueue.remove();
  add("N20", "@n9", "@d1", 0);
  EXPECT_EQ(AssignValueSlots().message, kTooManyNumericText);
}

TEST_F(Columns, SortLevelsMoveFlipAndKeepOnePageFeed) {
  AddAllColumns(1);
  FillSortAvailable();
  // Row 1 is taken three times because an added field leaves the sort list, so the levels become
  // Job Number, Notes and Amount.
  for (int i = 0; i < 3; ++i) AddSortLevel(1);
  ASSERT_EQ(levels(), (std::vector<std::string>{"1+Job Number", "2+Notes", "3+Amount"}));
  EXPECT_EQ(MoveSortLevel(3, Move::Top), 1u);
  EXPECT_EQ(levels(), (std::vector<std::string>{"1+Amount", "2+Job Number", "3+Notes"}));
  EXPECT_EQ(MoveSortLevel(1, Move::Bottom), 3u);
  EXPECT_EQ(levels(), (std::vector<std::string>{"1+Job Number", "2+Notes", "3+Amount"}));
  FlipSortFlag(2, SortFlag::Sign);
  EXPECT_EQ(levels()[1], "2-Notes");
  FlipSortFlag(1, SortFlag::PageFeed);
  // Page feed belongs to one level at most: setting it on level 2 clears level 1, and flipping
  // level 2 again leaves none.
  FlipSortFlag(2, SortFlag::PageFeed);
  EXPECT_EQ(rw().SortQueue.row(1).SQPageFeed.clip(), "");
  EXPECT_EQ(rw().SortQueue.row(2).SQPageFeed.clip(), "P");
  FlipSortFlag(2, SortFlag::PageFeed);
  EXPECT_EQ(rw().SortQueue.row(2).SQPageFeed.clip(), "");
  EXPECT_FALSE(AnySubtotalLevel());
  FlipSortFlag(3, SortFlag::Subtotal);
  EXPECT_TRUE(AnySubtotalLevel());
  EXPECT_EQ(RemoveSortLevel(3), 2u);
  // Five fields less three levels left two to offer, and the removed level makes three.
  EXPECT_EQ(rw().SortAvailableQueue.records(), 3u);
  RemoveAllSortLevels();
  EXPECT_EQ(rw().SortAvailableQueue.records(), 5u);
}

TEST(ExpressionBuilder, InsertsAtTheCursorOrOverTheSelection) {
  struct Case {
    const char* text;
    const char* piece;
    // Positions count from 1, and the cursor stands before the character it names, so 4 in "{A}"
    // is the end of the text. A selection end of 0 means nothing is selected; otherwise the end is
    // included, so 1 to 3 covers the whole of "{A}".
    unsigned cursor, selectionEnd;
    const char* expected;
    unsigned cursorAfter;
  };
  const Case cases[] = {
      {"", "{A}", 1, 0, "{A}", 4},
      {"{A}", "*", 4, 0, "{A}*", 5},
      {"{A}>5", " AND ", 6, 0, "{A}>5 AND ", 11},
      {"{Amount}", ">", 9, 0, "{Amount}>", 10},
      {"{A} = 1", "{B}", 1, 3, "{B} = 1", 4},
      {"x", " contains ", 2, 0, "x contains ", 12},
      {"{A}", "Today()", 99, 0, "{A}Today()", 11},
  };
  for (const Case& c : cases) {
    // Both are passed by reference. The call moves the cursor just past the inserted piece and
    // resets the selection; a cursor beyond the text, such as 99, is first brought back to its
    // end.
    unsigned cursor = c.cursor, end = c.selectionEnd;
    EXPECT_EQ(InsertIntoExpression(c.text, c.piece, cursor, end, 2000), c.expected) << c.text << " + " << c.piece;
    EXPECT_EQ(cursor, c.cursorAfter) << c.text << " + " << c.piece;
    EXPECT_EQ(end, 0u);
  }
  // Near the width the tail is kept and only what passes the width is lost.
  std::string nearly(1995, 'x');
  // 1995 and 4 make 1999 characters, and the 5 of "{Job}" bring that to 2004, so the last 4 go and
  // exactly 2000 remain, with the new piece whole at the front.
  nearly += "TAIL";
  unsigned cursor = 1, end = 0;
  const std::string out = InsertIntoExpression(nearly, "{Job}", cursor, end, 2000);
  EXPECT_EQ(out.size(), 2000u);
  EXPECT_EQ(out.substr(0, 5), "{Job}");
}

TEST(ExpressionBuilder, TablesInsertTheirTexts) {
  struct Case {
    const char* name;
    const char* inserted;
  };
  // Connectives are padded with blanks so that they can follow a field directly, and function
  // names gain an opening bracket. A name outside the tables, such as "Anything", is treated as a
  // function.
  for (const Case& c : {Case{"and", " AND "}, Case{"or", " OR "}, Case{"contains", " contains "}, Case{"is not equal to", "NOT="},
                        Case{"Left", "Left("}, Case{"Choose", "Choose("}, Case{"Anything", "Anything("}})
    EXPECT_EQ(FunctionInsertText(c.name), c.inserted) << c.name;
  EXPECT_EQ(ConstantInsertText("Today"), "Today()");
  EXPECT_EQ(ConstantInsertText("CurFP"), "{CurFP}");
  // This is a plain test without the Columns fixture, so it resets the shared state itself. Each
  // fill replaces the queue's contents: the second leaves 22 rows, not 45.
  rw().initialise();
  FillFunctionQueue(BuilderKind::Filter);
  EXPECT_EQ(rw().FunctionQueue.records(), 23u);
  FillFunctionQueue(BuilderKind::Formula);
  EXPECT_EQ(rw().FunctionQueue.records(), 22u);
  FillConstantQueue();
  EXPECT_EQ(rw().ConstantQueue.records(), 12u);
  EXPECT_EQ(rw().ConstantQueue.row(12).CQDescription.clip(), "Completed Cost Method");
}

TEST(ColumnPicture, ChoicesReadBackAndRebuild) {
  struct Case {
    const char* picture;  // the display picture at open
    const char* catalog;  // the field's catalogue picture
    const char* rebuilt;  // OK without a change
  };
  const Case cases[] = {
      {"@D10", "@d1", "@D10"},          {"@D2B", "@d1", "@D2B"},         {"@n-14.2", "@n-14.2", "@N-14.2"},
      {"@N$-_14.2B", "@n-14.2", "@N$-_14.2B"}, {"@N-14.2~%~", "@n-14.2", "@N-14.2~%~"}, {"@n_10", "@n_10", "@N-_10"},
      {"@n-7.3", "@n-7.3", "@N-7.3"},   {"@s30", "@s30", "@s100"},       {"@t3", "@t3", "@t3"},
  };
  // The picture is taken apart into choices and put together again without a change. Numbers come
  // back with a capital N and a minus sign, so @n_10 becomes @N-_10, and a text goes to @s100
  // whatever its length was; a time picture passes through untouched.
  for (const Case& c : cases) EXPECT_EQ(BuildUserPicture(ReadPictureChoices(c.picture), c.catalog, c.picture), c.rebuilt) << c.picture;
  PictureChoices numeric;
  // With commas on, the underscore is left out. The catalogue picture is a text with no number
  // size to take over, and the result falls back to 20 digits.
  numeric.commas = true;
  EXPECT_EQ(BuildUserPicture(numeric, "@s40", "@N"), "@N-20");  // a text field made numeric
  PictureChoices all;
  // Commas stay off here, which puts the underscore into the result.
  all.dollarSign = all.percentSign = all.blankIfZero = true;
  all.decimalPlaces = 2;
  EXPECT_EQ(BuildUserPicture(all, "@n-14.2", "@n-14.2"), "@N$-_14.2~%~B");  // 13 characters: the window refuses it
  // A date without a format chosen is written with number 0.
  EXPECT_EQ(BuildUserPicture(PictureChoices{}, "@n-14.2", "@D"), "@D0");
  EXPECT_EQ(DateMockup(10), "YYYY/MM/DD");
  EXPECT_EQ(DateFormatNumber("Mmmmmmmmm DD, YYYY"), 4);
  // A format number the window does not offer has no mock-up, and the empty text says so.
  EXPECT_EQ(DateMockup(3), "");
}

TEST(FormulaCheck, FindsWhatTheEngineCannotCompile) {
  // Names are matched without regard to case, so {amount} finds Amount. {CurFP} is accepted
  // although it is not in this list, being one of the builder's constants.
  const std::vector<std::string> fields = {"Amount", "Job Number", "Hours"};
  struct Case {
    const char* formula;
    rt::ExprError error;
  };
  const Case cases[] = {
      {"{Amount}*{Hours}", rt::ExprError::None},
      {"{amount} / 2 + Round({Hours},2)", rt::ExprError::None},
      {"{Job Number} contains 'A' AND {Amount} > {CurFP}", rt::ExprError::None},
      {"Choose({Hours} > 40, 1, 2) + Mid({Job Number},1,2) + List({Amount},\"a\",\"b\")", rt::ExprError::None},
      {"Today() - 30", rt::ExprError::None},
      {"{Amonut}*2", rt::ExprError::UnknownName},
      {"{Amount}*(2", rt::ExprError::Syntax},
      {"'open", rt::ExprError::Syntax},
      {"{Amount", rt::ExprError::Syntax},
      {"Frobnicate({Amount})", rt::ExprError::UnknownFunction},
      {"", rt::ExprError::Syntax},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckFormula(c.formula, fields).code, c.error) << c.formula;
  // The message quotes the unknown name in its braces as typed, so the user can find the
  // misspelling.
  EXPECT_EQ(CheckFormula("{Amonut}*2", fields).message(), "Variable Not Found (1011): {Amonut}");
}

}  // namespace
