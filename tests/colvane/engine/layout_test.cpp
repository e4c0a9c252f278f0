// The result list's layout and the loading rules of a stored view's columns: format text to the
// character, field numbers, sort marks, slot assignment and picture upgrades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kesm2/colvane/engine/list_format.h"
#include "kesm2/colvane/engine/view_columns.h"

namespace kesm2 {
namespace {

// The one title fills both the column name and the field name, so a sort level can be matched to a
// column by that text. The slot is taken as given, which lets a layout be tested without
// assignColumnSlot.
UsedQueueRecord column(const char* title, int width, const char* justification, const char* picture, int slot) {
  UsedQueueRecord c{};
  c.UQColumnName = title;
  c.UQFieldName = title;
  c.UQWidth = static_cast<rt::ULong>(width);
  c.UQJustification = justification;
  c.UQUserPicture = picture;
  c.DataQPointer = static_cast<rt::Byte>(slot);
  return c;
}

// The title must be spelled as in column(), or no header would carry the level's mark.
SortQueueRecord level(const char* title, const char* sign, int sort) {
  SortQueueRecord s{};
  s.SQFieldName = title;
  s.SQSign = sign;
  s.SQSort = static_cast<rt::Byte>(sort);
  return s;
}

TEST(ListLayout, FormatTextToTheCharacterWithAndWithoutResizing) {
  const std::vector<UsedQueueRecord> columns = {column("Job Number", 80, "Left", "@s10", 1),
                                                column("Amount", 60, "Right", "@n-15.2", 21),
                                                column("Notes", 120, "Left", "@s80", kMemoSlot)};
  const ListLayout owner = buildListLayout(columns, true);
  // Each group is the width, the first letter of the justification, M when the user may resize,
  // the title between tildes, then the picture. The memo column's own @s80 does not appear: its
  // group reads @s255.
  EXPECT_EQ(owner.format,
            "80L(2)|M*~Job Number~C(0)@s10@60R(2)|M*~Amount~C(0)@n-15.2@120L(2)|M*~Notes~C(0)@s255@10L(-10)@s1@");
  // Slot 1 keeps its number, 21, the first number slot, becomes 101, and the memo slot becomes
  // 206. The narrow closing group of the format has no entry here, so there are four groups but
  // three numbers.
  EXPECT_EQ(owner.fieldNumbers, (std::vector<int>{1, 101, 206}));
  const ListLayout locked = buildListLayout(columns, false);
  EXPECT_EQ(locked.format,
            "80L(2)|*~Job Number~C(0)@s10@60R(2)|*~Amount~C(0)@n-15.2@120L(2)|*~Notes~C(0)@s255@10L(-10)@s1@");
  // The closing group is present even when there are no columns.
  EXPECT_EQ(buildListLayout({}, true).format, "10L(-10)@s1@");
}

TEST(ListLayout, HeadersCarryTheSortSignAndTheLevelOnlyWithTwoLevelsOrMore) {
  const std::vector<UsedQueueRecord> columns = {column("Job Number", 80, "Left", "@s10", 1),
                                                column("Amount", 60, "Right", "@n-15.2", 21),
                                                column("Phase", 60, "Left", "@s10", 2)};
  // A single level shows its sign alone, since there is no order among levels to tell.
  EXPECT_EQ(buildHeaders(columns, std::vector<SortQueueRecord>{level("Job Number", "+", 1)}),
            (std::vector<std::string>{"Job Number[+]", "Amount", "Phase"}));
  EXPECT_EQ(buildHeaders(columns, std::vector<SortQueueRecord>{level("Job Number", "+", 1), level("Amount", "-", 2)}),
            (std::vector<std::string>{"Job Number[+1]", "Amount[-2]", "Phase"}));
  // Headers stay in column order while the levels come in sort order: Phase is the third column
  // but the first level, so it ends as [-1].
  EXPECT_EQ(buildHeaders(columns, std::vector<SortQueueRecord>{level("Phase", "-", 1), level("Job Number", "+", 2),
                                                               level("Amount", "+", 3)}),
            (std::vector<std::string>{"Job Number[+2]", "Amount[+3]", "Phase[-1]"}));
  EXPECT_STREQ(recordsPrompt(1), "Record");
  // Only exactly one record takes the singular; zero is plural.
  EXPECT_STREQ(recordsPrompt(0), "Records");
  EXPECT_STREQ(recordsPrompt(2), "Records");
}

TEST(ViewColumns, TextAndNumberColumnsCountTheirSlotsApartAndTheMemoColumnInNeither) {
  struct Case {
    const char* picture;
    const char* userPicture;
  };
  const Case columns[] = {{"@s10", "@s10"}, {"@n-15.2", "@n-15.2"}, {"@s30", "@S30"},   {"@n-15.2", "@n10"},
                          {"@s300", "@s300"}, {"@s40", "@s40"},      {"@d1", "@d1b"}};
  // Both counters hold the last slot given out and are advanced by the call, so the first text
  // column gets 1 and the first number column 21.
  int text = 0, number = 20;
  std::vector<int> slots;
  for (const Case& c : columns) slots.push_back(assignColumnSlot(c.picture, c.userPicture, text, number));
  // @s300 goes to the memo slot and moves neither counter, so the @s40 after it gets 3, following
  // the 2 of @s30. The date @d1 counts as a number and gets 23.
  EXPECT_EQ(slots, (std::vector<int>{1, 21, 2, 22, kMemoSlot, 3, 23}));
}

TEST(ViewColumns, StoredPicturesAreBroughtUpToDate) {
  struct Case {
    const char* reportType;
    const char* field;
    const char* picture;
    const char* userPicture;
    int width;
    bool changed;
    const char* newPicture;
    const char* newUserPicture;
    int newWidth;
  };
  // The two pictures are judged apart: in the second case @n-10 stays while the user's @N-1
  // becomes @n-2. A width of 0 becomes 8, but a width of 30 is kept. Going from 14.2 to 21.2 keeps
  // the letter case, the - or _ and a closing B; a user picture of @n-14.2 in small letters stays
  // as it is. Description is widened to @s60 for Item Listing, not for Job Listing.
  const Case cases[] = {
      {"Job Listing", "Job Count", "@N-1", "@N1", 0, true, "@n-2", "@n-2", 8},
      {"Job Listing", "Job Count", "@n-10", "@N-1", 30, true, "@n-10", "@n-2", 30},
      {"AR Invoice Listing", "Customer ID", "@n10", "@n-10", 0, true, "@n_6", "@n_6", 8},
      {"Job Listing", "Contract", "@N-14.2", "@N-14.2B", 60, true, "@N-21.2", "@N-21.2B", 60},
      {"Job Listing", "Contract", "@n-14.2", "@n-14.2", 60, true, "@n-21.2", "@n-14.2", 60},
      {"Job Listing", "Contract", "@n_14.2", "@N-14.2B", 60, true, "@n_21.2", "@N-21.2B", 60},
      {"Job Listing", "Contract", "@n-15.2", "@n-15.2", 60, false, "@n-15.2", "@n-15.2", 60},
      {"Item Listing", "Description", "@s40", "@s30", 60, true, "@s60", "@s60", 60},
      {"Item Listing", "Description", "@s60", "@s60", 60, false, "@s60", "@s60", 60},
      {"Job Listing", "Description", "@s40", "@s30", 60, false, "@s40", "@s30", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reportType) + " / " + c.field + " / " + c.picture + " / " + c.userPicture);
    // A fresh row for each case, because the upgrade edits the row in place.
    kesdata::CRDETAIL_Record row{};
    row.FieldName = c.field;
    row.Picture = c.picture;
    row.UserPicture = c.userPicture;
    row.Width = static_cast<rt::UShort>(c.width);
    // The result tells whether anything in the row was altered; a row already up to date gives
    // false and keeps its values.
    EXPECT_EQ(upgradeColumnPictures(row, c.reportType), c.changed);
    EXPECT_EQ(row.Picture.clip(), c.newPicture);
    EXPECT_EQ(row.UserPicture.clip(), c.newUserPicture);
    EXPECT_EQ(row.Width, c.newWidth);
  }
}

}  // namespace
}  // namespace kesm2
