// The vendor view over the sample company's payables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date.h"
#include "tests/colvane/receivables/receivables_views.h"

namespace kesm2::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

double amountOf(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

class VendorViews : public DistributionViews {
 protected:
  void TearDown() override {
    rt::clearTestClock();
    DistributionViews::TearDown();
  }
};

// What a vendor was paid last and this calendar year of the clock's date, read from its history before
// the filter (which may name an amount without its column); another year's rows count for neither.
TEST_F(VendorViews, PaidAmountsAreTheClocksYearsOfTheHistory) {
  struct YearCase {
    long year;
    std::vector<std::vector<double>> paid;  // vendors 1..4: last year, this year
  };
  const YearCase cases[] = {
      {2020, {{1200, 300}, {2400, 600}, {3600, 0}, {0, 0}}},
      {2021, {{300, 0}, {600, 0}, {0, 0}, {0, 0}}},
      {2023, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const YearCase& c : cases) {
    SCOPED_TRACE(c.year);
    rt::setTestClock(rt::date(6, 1, c.year), 1);
    const ShownRows shown = show("Vendor Lists", {{"Vendor ID", "@n_6"}, {"Paid Last Year", "@n-21.2"}, {"Paid This Year", "@n-21.2"}},
                                 "{Vendor ID} <= 4");
    ASSERT_EQ(shown.rows.size(), 4u);
    for (std::size_t v = 0; v < 4; ++v) {
      EXPECT_DOUBLE_EQ(amountOf(shown.rows[v][1]), c.paid[v][0]) << "vendor " << v + 1;
      EXPECT_DOUBLE_EQ(amountOf(shown.rows[v][2]), c.paid[v][1]) << "vendor " << v + 1;
    }
  }
  rt::setTestClock(rt::date(6, 1, 2020), 1);
  EXPECT_EQ(show("Vendor Lists", {{"Vendor ID"}}, "{Paid This Year} = 300").rows, (Rows{{"1"}}));
  EXPECT_EQ(show("Vendor Lists", {{"Vendor ID"}}, "{Paid Last Year} > 2000").rows, (Rows{{"2"}, {"3"}}));
}

// The default invoice and pay types show their words (a code past them its digits); a filter compares
// the code.
TEST_F(VendorViews, TypesShowTheirWordsAndFiltersCompareTheirCodes) {
  const ShownRows shown = show("Vendor Lists", {{"Vendor ID"}, {"Default Invoice Type"}, {"Default Pay Type"}}, "{Vendor ID} <= 5");
  EXPECT_EQ(shown.rows, (Rows{{"1", "Trade Invoice", "Open"},
                              {"2", "Subcontract Invoice", "Handwritten Check"},
                              {"3", "3", "Credit Card"},
                              {"4", "No Preference", "4"},
                              {"5", "Trade Invoice", "No Preference"}}));
  const ShownRows subcontract = show("Vendor Lists", {{"Vendor ID"}}, "{Default Invoice Type} = 2 AND {Vendor ID} <= 8");
  EXPECT_EQ(subcontract.rows, (Rows{{"2"}, {"6"}}));
}

// A filter on the name reads the vendors in name order; one on the number and the name in number order.
TEST_F(VendorViews, AFilterOnTheNameReadsInNameOrder) {
  const auto byName = selectRows("SELECT VendorID FROM APVENDOR ORDER BY upper(rtrim(VendorName)), VendorID");
  EXPECT_EQ(show("Vendor Lists", {{"Vendor ID"}}, "{Name} <> ''").rows, byName);
  const auto byNumber = selectRows("SELECT VendorID FROM APVENDOR ORDER BY VendorID");
  ASSERT_NE(byName, byNumber);  // the sample's names are not in number order
  EXPECT_EQ(show("Vendor Lists", {{"Vendor ID"}}, "{Name} <> '' AND {Vendor ID} > 0").rows, byNumber);
}

}  // namespace
}  // namespace kesm2::testing
