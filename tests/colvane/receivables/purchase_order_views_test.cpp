// The purchase-order views over the sample company's purchasing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/colvane/receivables/receivables_views.h"

namespace kesm2::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

double quantityOf(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

class PurchaseOrderViews : public DistributionViews {};

// The quantity is the sum over an order's lines (1.5 + 2.25 + 3), before the filter, on the listing row
// and on each of the order's detail rows; an order without lines lists 0 and has no detail row.
TEST_F(PurchaseOrderViews, QuantityIsTheSumOfTheOrdersLines) {
  const ShownRows listing = show("Purchase Order Listing", {{"PO Number"}, {"Quantity", "@n-12.2"}});
  ASSERT_EQ(listing.rows.size(), 3u);
  EXPECT_EQ(listing.rows[0][0], "PO-1001");
  EXPECT_DOUBLE_EQ(quantityOf(listing.rows[0][1]), 6.75);
  EXPECT_EQ(listing.rows[1][0], "PO-1002");
  EXPECT_DOUBLE_EQ(quantityOf(listing.rows[1][1]), 0);
  EXPECT_EQ(show("Purchase Order Listing", {{"PO Number"}}, "{Quantity} = 6.75").rows, (Rows{{"PO-1001"}}));
  const ShownRows detail = show("Purchase Order Detail", {{"PO Number"}, {"Quantity", "@n-12.2"}, {"Quantity Ordered", "@n-12.2"}});
  ASSERT_EQ(detail.rows.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(detail.rows[i][0], "PO-1001");
    EXPECT_DOUBLE_EQ(quantityOf(detail.rows[i][1]), 6.75);
  }
  EXPECT_EQ(detail.rows[3][0], "PO-1003");
  EXPECT_EQ(detail.ids[0], detail.ids[2]);
}

// A line without an item, or whose item is not on file, shows 0 costs after a line whose item had some.
TEST_F(PurchaseOrderViews, ItemCostsAreTheLinesOwn) {
  const ShownRows shown = show("Purchase Order Detail", {{"Item ID"}, {"Item Standard Cost", "@n-12.2"}, {"Item Average Cost", "@n-12.2"}},
                               "{PO Number} = 'PO-1001'");
  ASSERT_EQ(shown.rows.size(), 3u);
  EXPECT_DOUBLE_EQ(quantityOf(shown.rows[0][1]), 10);
  EXPECT_DOUBLE_EQ(quantityOf(shown.rows[0][2]), 9.5);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(quantityOf(shown.rows[i][1]), 0) << shown.rows[i][0];
    EXPECT_DOUBLE_EQ(quantityOf(shown.rows[i][2]), 0) << shown.rows[i][0];
  }
  EXPECT_EQ(show("Purchase Order Detail", {{"Item ID"}}, "{Item Standard Cost} > 0").rows, (Rows{{"PIPE-10"}, {"VALVE-2"}}));
}

// A line name is known to the detail view only: the listing leaves it braced and asks about the filter.
TEST_F(PurchaseOrderViews, ALineNameStaysBracedInTheListing) {
  EXPECT_EQ(show("Purchase Order Detail", {{"PO Number"}}, "{Item ID} = 'VALVE-2'").rows, (Rows{{"PO-1003"}}));
  const ShownRows listing = show("Purchase Order Listing", {{"PO Number"}}, "{Item ID} = 'VALVE-2'", {"&Cancel"});
  ASSERT_FALSE(listing.dialogs.empty());
  EXPECT_NE(listing.dialogs[0].find("Illegal Expression in Report Filter:"), std::string::npos);
  EXPECT_TRUE(listing.rows.empty());
}

// A filter on the vendor reads by the vendor key (vendor 1's orders first, in key order), one on the
// vendor and the number too.
TEST_F(PurchaseOrderViews, AFilterOnTheVendorReadsInVendorOrder) {
  EXPECT_EQ(show("Purchase Order Listing", {{"PO Number"}}, "{Vendor ID} >= 1").rows, (Rows{{"PO-1001"}, {"PO-1003"}, {"PO-1002"}}));
  EXPECT_EQ(show("Purchase Order Listing", {{"PO Number"}}, "{Vendor ID} >= 1 AND {PO Number} <> ''").rows,
            (Rows{{"PO-1001"}, {"PO-1003"}, {"PO-1002"}}));
}

}  // namespace
}  // namespace kesm2::testing
