// Spot checks of the row tables: labels, pictures and bind labels at given places, and the rows that the
// private-label flag removes.
#include <gtest/gtest.h>

#include <string>

#include "tests/colvane/catalogue/build_rows.h"

namespace kesm2 {
namespace {

// Builds the row table of a report type with build() and compares single rows, neighbours and
// whole runs with the values written here. The two constant tables drive the first two tests, and
// the other two name their report types in place. Row numbers are 1-based, which leaves 0 free for
// placeOf to mean that a label is absent. The tests share only the constant tables, so their order
// does not matter.
struct SpotCase {
  const char* reportType;
  bool generic;
  std::size_t row;
  const char* label;
  const char* picture;
  const char* bind;
};

// The flag moves later rows up, so one label can need a number for each edition: Voucher Password
// of Employee Listing is row 89 with generic false and row 86 with generic true, as three fewer
// rows come before it.
constexpr SpotCase kSpots[] = {
    {"Job Cost Analysis Report", false, 19, "Control Account", "@s10", ""},
    {"Job Cost Analysis Report", false, 40, "Control Account", "@s12", ""},
    {"Job Cost Analysis Report", false, 63, "User Defined 1", "@s40", "User Defined 1"},
    {"Job Summary Report", false, 64, "Billing Day of Month", "@n-3", ""},
    {"Job Summary Report", false, 88, "User Defined 15", "@s40", "User Defined 15"},
    {"Job Cost Detail Listing", false, 6, "Cost Code Description", "@s100", ""},
    {"Job Cost Detail Listing", false, 27, "Debit/Credit", "@s1", ""},
    {"Job Listing", false, 32, "Last Billing Date", "@D1b", ""},
    {"Job Listing", false, 52, "Default Tax Rate", "@n-7.3", ""},
    {"Notes", false, 4, "Job ID", "@s10", ""},
    {"Notes", true, 4, "Equipment ID", "@s10", ""},
    {"Notes", false, 9, "Date", "@d1b", ""},
    {"Notes", false, 12, "Note", "@s300", ""},
    {"Post Log", false, 6, "Log Entry", "@s300", ""},
    {"Purchase Order Listing", true, 14, "Ship To Name", "@s50", ""},
    {"Purchase Order Detail", true, 14, "Ship To Name", "@s50", ""},
    {"Employee Listing", false, 89, "Voucher Password", "@s20", ""},
    {"Employee Listing", true, 86, "Voucher Password", "@s20", ""},
    {"Employee Listing", false, 90, "User Defined 1", "@s40", "User Defined 1"},
    {"Earnings Detail", false, 12, "Period End Date", "@d1b", ""},
    {"Earnings Detail", false, 18, "Period End Date", "@d1b", ""},
    {"Earnings Detail", false, 19, "Posted FP", "@n-4", ""},
    {"Earnings Detail", false, 56, "Checking Account", "@s12", ""},
    {"Earnings Detail", false, 57, "User Defined 1", "@s40", "User Defined 1"},
    {"Standard Deductions", false, 5, "Employee is Active", "@n-2", ""},
    {"Standard Deductions", false, 29, "Employee is Active", "@n-2", ""},
    {"Posted Invoice Analysis", false, 5, "Active", "@s1", ""},
    {"Posted Invoice Analysis", false, 6, "Classification", "@s30", ""},
    {"Posted Invoice Analysis", false, 27, "Cost Code Description", "@s50", ""},
    {"Posted Invoice Detail", false, 5, "Classification", "@s30", ""},
    {"Transaction Report", false, 29, "Vendor ID", "@n_10b", ""},
    {"Transaction Report", true, 26, "Vendor ID", "@n_10b", ""},
    {"Vendor Lists", false, 55, "User Defined 1", "@s40", "User Defined 1"},
    {"Activity Listing", false, 28, "User Defined 1", "@s40", "User Defined 1"},
};

TEST(CatalogueSpots, LabelPictureAndBindLabelAtPlace) {
  for (const SpotCase& c : kSpots) {
    CatalogueInputs in;
    in.generic = c.generic;
    BuiltRows q = build(c.reportType, in);
    // The length is checked before row() is called. As an ASSERT it ends the whole test, so spots
    // after a table that is too short are not looked at, while a wrong text below only marks a
    // failure.
    ASSERT_GE(q.records(), c.row) << c.reportType;
    const AvailableQueueRecord& r = q.row(c.row);
    SCOPED_TRACE(std::string(c.reportType) + " row " + std::to_string(c.row));
    EXPECT_EQ(r.AVFieldName.clip(), c.label);
    EXPECT_EQ(r.AVPicture.clip(), c.picture);
    EXPECT_EQ(r.AVUserDef.clip(), c.bind);
  }
}

// Rows the private-label flag removes close up: `after` directly follows `before`.
struct AdjacentCase {
  const char* reportType;
  const char* before;
  const char* after;
};

constexpr AdjacentCase kGenericNeighbours[] = {
    {"Vendor Lists", "Federal ID", "Default Account"},
    {"Vendor Lists", "CoPayee ID", "Hold Payments"},
    {"Detail by Account", "User ID", "Quantity"},
    {"Transaction Report", "User ID", "Equipment ID"},
    {"Posted Invoice Detail", "GL Account", "Item ID"},
    {"Cash Disbursements", "User ID", "Equipment ID"},
    {"Receipt Listing", "Amount", "Discount Taken"},
    {"Timesheet Detail", "GL Account", "Shift"},
    {"Employee Listing", "Classification", "Fringe Table"},
};

// Returns the first row with this label, or 0 for none. A later row of the same label cannot be
// found this way: Earnings Detail has Period End Date at rows 12 and 18, and 18 is never the
// answer.
std::size_t placeOf(const BuiltRows& q, std::string_view label) {
  for (std::size_t i = 1; i <= q.records(); ++i) {
    if (q.row(i).AVFieldName == label) return i;
  }
  return 0;
}

TEST(CatalogueSpots, PrivateLabelRowsCloseUp) {
  for (const AdjacentCase& c : kGenericNeighbours) {
    SCOPED_TRACE(std::string(c.reportType) + ": " + c.before + " / " + c.after);
    BuiltRows generic = build(c.reportType, genericInputs());
    BuiltRows full = build(c.reportType);
    std::size_t at = placeOf(generic, c.before);
    ASSERT_NE(at, 0u);
    // The row after `at` is read next, so `before` must not be the last row.
    ASSERT_LT(at, generic.records());
    EXPECT_EQ(generic.row(at + 1).AVFieldName.clip(), c.after);
    // ... and in the full edition something stands between them.
    std::size_t fullAt = placeOf(full, c.before);
    ASSERT_NE(fullAt, 0u);
    // Without this check a pair that is adjacent in both editions would pass and say nothing about
    // the flag.
    EXPECT_NE(full.row(fullAt + 1).AVFieldName.clip(), c.after);
  }
}

TEST(CatalogueSpots, PrivateLabelRemovedRowsAreTheMarkedOnes) {
  // Posted Invoice Detail loses exactly these seven rows; Transaction Report keeps "Amount Billed" while
  // Detail by Account loses it.
  BuiltRows full = build("Posted Invoice Detail");
  BuiltRows generic = build("Posted Invoice Detail", genericInputs());
  for (const char* gone : {"Job ID", "Job Name", "Cost Code", "Detail Job ID", "Detail Cost Code", "Equipment ID",
                           "Cost Category"}) {
    // Finding the label in the full table gives the next check its meaning: a misspelt label would
    // be absent from both tables.
    EXPECT_NE(placeOf(full, gone), 0u) << gone;
    EXPECT_EQ(placeOf(generic, gone), 0u) << gone;
  }
  EXPECT_NE(placeOf(build("Transaction Report", genericInputs()), "Amount Billed"), 0u);
  EXPECT_EQ(placeOf(build("Detail by Account", genericInputs()), "Amount Billed"), 0u);
  // The full edition has the label, so its absence above comes from the flag and not from the
  // report type.
  EXPECT_NE(placeOf(build("Detail by Account"), "Amount Billed"), 0u);
}

TEST(CatalogueSpots, SharedRunsMatch) {
  // Sales Order Detail opens with the whole Sales Order Listing; Quote Detail with Quote Listing.
  const std::pair<const char*, const char*> runs[] = {{"Sales Order Detail", "Sales Order Listing"},
                                                      {"Quote Detail", "Quote Listing"}};
  for (auto [detail, listing] : runs) {
    BuiltRows d = build(detail), l = build(listing);
    // The listing sets the length of the comparison; rows that follow the shared run in the detail
    // type are not compared.
    for (std::size_t i = 1; i <= l.records(); ++i) {
      EXPECT_EQ(d.row(i).AVFieldName, l.row(i).AVFieldName.view()) << detail << " row " << i;
      EXPECT_EQ(d.row(i).AVPicture, l.row(i).AVPicture.view()) << detail << " row " << i;
    }
  }
  // Activity Listing rows 7-42 are Contact Listing, captions included.
  CatalogueInputs in;
  in.captionBlocks["CMMaster"][0] = "Spouse";
  BuiltRows activity = build("Activity Listing", in), contact = build("Contact Listing", in);
  for (std::size_t i = 1; i <= contact.records(); ++i) {
    // Contact row 1 is activity row 7, and so contact row 22 is activity row 28.
    EXPECT_EQ(activity.row(i + 6).AVFieldName, contact.row(i).AVFieldName.view()) << i;
    EXPECT_EQ(activity.row(i + 6).AVUserDef, contact.row(i).AVUserDef.view()) << i;
  }
  // The spot table has User Defined 1 at this row when no caption is given. Naming the caption
  // proves that it arrived, since the loop above would also pass if both tables ignored it.
  EXPECT_EQ(activity.row(28).AVFieldName, "Spouse");
}

}  // namespace
}  // namespace kesm2
