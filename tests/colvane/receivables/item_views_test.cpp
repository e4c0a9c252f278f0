// The item view over the sample company's stock items, their locations and vendors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/colvane/receivables/receivables_views.h"

namespace kesm2::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class ItemViews : public DistributionViews {};

// The stock is summed over the item's location rows, 2 places kept (half away from zero) after each:
// 1.005 and 1.005 give 2.02. An item's rows are found by the key on its ID, whatever its case and
// quotes; an item without rows has 0. A filter sees the sum without its column.
TEST_F(ItemViews, StockIsSummedOverTheItemsLocations) {
  const ShownRows shown = show("Item Listing", {{"Item ID"}, {"In Stock", "@n-12.2"}});
  EXPECT_EQ(shown.rows, (Rows{{"O'Neil-a", "1.5"}, {"PIPE-10", "2.02"}, {"VALVE-2", "4"}, {"WASHER", "0"}}));
  EXPECT_EQ(shown.ids, (std::vector<std::string>{"O'Neil-a", "PIPE-10", "VALVE-2", "WASHER"}));
  EXPECT_EQ(show("Item Listing", {{"Item ID"}}, "{In Stock} > 2 AND {In Stock} < 3").rows, (Rows{{"PIPE-10"}}));
}

// The preferred vendor is the lowest rank, the first in key order of equal ranks, with its name; an item
// without vendors shows blanks and 0. The filter sees the vendor without its column.
TEST_F(ItemViews, ThePreferredVendorIsTheLowestRank) {
  const auto names = selectRows("SELECT rtrim(VendorName) FROM APVENDOR WHERE VendorID IN (1, 3) ORDER BY VendorID");
  ASSERT_EQ(names.size(), 2u);
  const ShownRows shown = show("Item Listing", {{"Item ID"}, {"Vendor ID", "@n_6"}, {"Vendor Name"}, {"Vendor Catalog"}, {"Vendor Price", "@n-12.2"}});
  EXPECT_EQ(shown.rows, (Rows{{"O'Neil-a", "0", "", "", "0"},
                              {"PIPE-10", "1", names[0][0], "CU-10", "7.25"},
                              {"VALVE-2", "3", names[1][0], "BV-2", "31"},
                              {"WASHER", "0", "", "", "0"}}));
  EXPECT_EQ(show("Item Listing", {{"Item ID"}}, "{Vendor ID} = 3").rows, (Rows{{"VALVE-2"}}));
}

// The display names are translated: a filter on the item's ID narrows the read to that item; one on the
// description reads in description order; a user-defined caption reaches its field.
TEST_F(ItemViews, FiltersNameTheItemsFields) {
  EXPECT_EQ(show("Item Listing", {{"Item ID"}}, "{Item ID} = 'VALVE-2'").rows, (Rows{{"VALVE-2"}}));
  const auto byDescription = selectRows("SELECT rtrim(ItemID) FROM INMASTER ORDER BY upper(rtrim(Description)), ItemID");
  EXPECT_EQ(show("Item Listing", {{"Item ID"}}, "{Description} <> 'x'").rows, byDescription);
  EXPECT_EQ(show("Item Listing", {{"Item ID"}, {"Bin Color", "@s40", "User Defined 1"}}, "{Bin Color} = 'Red'").rows,
            (Rows{{"PIPE-10", "Red"}}));
  const ShownRows flags = show("Item Listing", {{"Item ID"}, {"Taxable", "@s3", {}, "YN"}, {"Serialized", "@n_3"}}, "{Taxable} = 1");
  EXPECT_EQ(flags.rows, (Rows{{"PIPE-10", "Yes", "1"}}));
}

}  // namespace
}  // namespace kesm2::testing
