// Row counts of every report type's catalogue, with and without the private-label flag, and the dispatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/catalogue/report_type.h"

namespace kesm2 {
namespace {

// Checks the catalogue lists against one table of expected sizes and checks how a report type's
// name selects its list. The parameterised test builds a queue for each table entry twice, with
// the generic flag clear and then set. The dispatch tests compare the table with the report type
// descriptors in both directions, then try near-miss names and repeated builds into one queue.
// BuildAvailableQueue also sets ReportTypeName, which is shared by the builds, so the tests read
// it straight after the build they are checking. Adding an ordinary row to a list means changing
// its table entry and the grand total as well.
struct CountCase {
  const char* reportType;
  std::size_t rows;         // GENERIC clear (Earnings Detail: with no deduction records)
  std::size_t genericRows;  // GENERIC set
};

// The counts the lists are stated to have.
constexpr CountCase kCounts[] = {
    {"Transaction Report", 29, 26},
    {"Detail by Account", 22, 20},
    {"Check Registers", 24, 22},
    {"Chart of Accounts Listing", 6, 6},
    {"Trial Balance", 9, 9},
    {"Cash Disbursements", 34, 31},
    {"Posted Invoice Analysis", 42, 38},
    {"Posted Invoice Detail", 60, 53},
    {"Invoice Payment Detail", 50, 47},
    {"Vendor Lists", 69, 67},
    {"Contact Listing", 36, 36},
    {"Activity Listing", 42, 42},
    {"Quote Listing", 18, 18},
    {"Quote Detail", 28, 28},
    {"Sales Order Listing", 20, 20},
    {"Sales Order Detail", 32, 32},
    {"AR Invoice Listing", 68, 59},
    {"AR Invoice Detail Listing", 85, 77},
    {"Receipt Listing", 38, 32},
    {"Job Status Reports", 53, 53},
    {"Customer Lists", 45, 45},
    {"Customer Ship-to Addresses", 25, 25},
    {"Employee Listing", 104, 101},
    {"Earnings Detail", 71, 71},
    {"Deduction Detail", 49, 49},
    {"Timesheet Detail", 87, 82},
    {"Federal Earnings", 52, 52},
    {"State Earnings", 59, 59},
    {"Local Earnings", 31, 31},
    {"State Setup", 39, 39},
    {"Deduction Setup", 26, 26},
    {"Union Transactions", 28, 27},
    {"Union Fringes", 8, 8},
    {"Union Listing", 10, 10},
    {"Union Tables", 17, 17},
    {"Timesheet Proof Listing", 58, 53},
    {"Standard Deductions", 34, 34},
    {"Job Summary Report", 88, 88},
    {"Job Cost Analysis Report", 77, 77},
    {"Job Cost Detail Listing", 70, 70},
    {"Job Listing", 67, 67},
    {"Cost Code Listing", 17, 17},
    {"Change Order Listing", 19, 19},
    {"Change Order Detail", 27, 27},
    {"Job Billing Phases", 35, 35},
    {"Equipment Analysis Reports", 28, 28},
    {"Equipment Detail Reports", 33, 33},
    {"Equipment Listing", 49, 49},
    {"Cost Category Listing", 5, 5},
    {"Usage Log History", 17, 17},
    {"Purchase Order Listing", 29, 28},
    {"Purchase Order Detail", 48, 47},
    {"Item Listing", 40, 40},
    {"Notes", 12, 11},
    {"Post Log", 6, 6},
};

class CatalogueCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(CatalogueCounts, RowCountAndNumbering) {
  const CountCase& c = GetParam();
  for (bool generic : {false, true}) {
    CatalogueInputs in;
    in.generic = generic;
    AvailableQueueType q;
    BuildAvailableQueue(c.reportType, in, q);
    // A wrong count ends the test for this report type here, so the row checks below run only on a
    // queue of the expected size.
    ASSERT_EQ(q.records(), generic ? c.genericRows : c.rows) << c.reportType << (generic ? " (GENERIC)" : "");
    for (std::size_t i = 1; i <= q.records(); ++i) {
      const AvailableQueueRecord& r = q.row(i);
      // Rows are addressed from 1, and AVSort must equal that position, so a gap, a duplicate or
      // numbering from 0 fails.
      EXPECT_EQ(r.AVSort, i);
      // Every picture names its kind in its second character.
      const std::string pic = r.AVPicture.clip();
      // Guards the two index reads below, and requires something after the kind letter: "@d1" just
      // passes with three characters.
      ASSERT_GE(pic.size(), 3u) << c.reportType << " row " << i;
      EXPECT_EQ(pic[0], '@');
      EXPECT_NE(std::string("NnSsDdTt").find(pic[1]), std::string::npos) << pic;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllReportTypes, CatalogueCounts, ::testing::ValuesIn(kCounts),
                         [](const ::testing::TestParamInfo<CountCase>& test) {
                           // Test names may hold only letters and digits here, so blanks and
                           // hyphens are dropped: "Customer Ship-to Addresses" becomes
                           // "CustomerShiptoAddresses". Two report types that differ only in
                           // punctuation would collide.
                           std::string name;
                           for (char ch : std::string(test.param.reportType)) {
                             // The cast keeps a negative char out of isalnum, where it would be
                             // undefined behaviour.
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name;
                         });

TEST(CatalogueDispatch, EveryNameHasExactlyOneListAndTotalsAgree) {
  std::size_t withCatalogue = 0;
  std::size_t total = 0;
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    // A report type may exist without fields, such as "Subsidiary Schedule"; it needs no expected
    // count.
    if (type.catalogue.empty()) continue;
    ++withCatalogue;
    const bool counted = std::any_of(std::begin(kCounts), std::end(kCounts),
                                     [&](const CountCase& c) { return c.reportType == type.name; });
    EXPECT_TRUE(counted) << type.name << " has a catalogue but no expected count";
    for (const CatalogueRow& row : type.catalogue) {
      // One caption block entry expands to 15 rows, and a deductions entry adds none because the
      // expected counts assume no deduction records. Other entries give one row each.
      total += row.source == CatalogueSource::CaptionBlock ? 15 : row.source == CatalogueSource::Deductions ? 0 : 1;
    }
  }
  for (const CountCase& c : kCounts) {
    const ReportTypeDescriptor* type = reportTypeByName(c.reportType);
    ASSERT_NE(type, nullptr) << c.reportType;
    // Compares addresses, not contents: the lookup by name must return the descriptor's own array,
    // so an equal copy would fail.
    EXPECT_EQ(catalogueRowsFor(c.reportType).data(), type->catalogue.data()) << c.reportType;
  }
  EXPECT_EQ(withCatalogue, 55u);
  // This is the sum of the table's rows column, so a list and its table entry cannot change
  // together unnoticed.
  EXPECT_EQ(total, 2175u);
}

struct DispatchCase {
  std::string filter;
  std::size_t rows;
};

TEST(CatalogueDispatch, ExactCaseSensitiveNameTrailingBlanksIgnored) {
  const DispatchCase cases[] = {
      {"Job Listing", 67},
      {"Job Listing" + std::string(40, ' '), 67},
      {"job listing", 0},
      {"JOB LISTING", 0},
      {" Job Listing", 0},
      {"Job  Listing", 0},
      {"Job Listing.", 0},
      {"", 0},
      {"Cash Disbursements", 34},  // no tree node, but its list is built
      {"Subsidiary Schedule", 0},  // a report type without fields
  };
  for (const auto& c : cases) {
    AvailableQueueType q;
    BuildAvailableQueue(c.filter, CatalogueInputs{}, q);
    EXPECT_EQ(q.records(), c.rows) << "'" << c.filter << "'";
    // The name is stored even when no list matches, cut to 50 characters. "Job Listing" with 40
    // blanks is 51 long, so that case loses its last blank.
    EXPECT_EQ(ReportTypeName, c.filter.substr(0, 50));
  }
}

TEST(CatalogueDispatch, RebuildReplacesRowsAndUnknownTypeEmptiesQueue) {
  AvailableQueueType q;
  BuildAvailableQueue("Notes", CatalogueInputs{}, q);
  ASSERT_EQ(q.records(), 12u);
  // The same queue is reused on purpose: appending instead of replacing would leave 18 rows, and
  // the repeat build below would then add 6 more.
  BuildAvailableQueue("Post Log", CatalogueInputs{}, q);
  ASSERT_EQ(q.records(), 6u);
  EXPECT_EQ(q.row(4).AVFieldName, "Date");
  EXPECT_EQ(q.row(4).AVPicture, "@d1");
  BuildAvailableQueue("Post Log", CatalogueInputs{}, q);
  EXPECT_EQ(q.records(), 6u);
  // 75 characters in all, so the stored name keeps the 15-character prefix and 35 of the x's.
  const std::string longName = "No Such Report " + std::string(60, 'x');
  BuildAvailableQueue(longName, CatalogueInputs{}, q);
  EXPECT_EQ(q.records(), 0u);
  EXPECT_EQ(ReportTypeName.clip(), longName.substr(0, 50));
}

}  // namespace
}  // namespace kesm2
