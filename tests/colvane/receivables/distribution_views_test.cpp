// The sales-order, quote, contact, activity, post-log and notes views over the sample company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/colvane/receivables/receivables_views.h"

namespace kesm2::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class OrderAndContactViews : public DistributionViews {};

// A detail view gives a row per line with the order's columns repeated and the order's ID as the row's
// key; an order without lines gives none. A line name is known only to the detail view.
TEST_F(OrderAndContactViews, SalesOrderLines) {
  const ShownRows lines = show("Sales Order Detail", {{"Order No."}, {"Item ID"}, {"Detail Text Flag"}, {"Notes", "@s300"}});
  EXPECT_EQ(lines.rows, (Rows{{"SO-499", "PIPE-10", "0", "Deliver to the north gate"},
                              {"SO-499", "VALVE-2", "1", "Deliver to the north gate"},
                              {"SO-498", "PIPE-10", "0", "Deliver to the north gate"},
                              {"SO-498", "VALVE-2", "1", "Deliver to the north gate"}}));
  EXPECT_EQ(lines.ids, (std::vector<std::string>{"1", "1", "2", "2"}));
  const ShownRows valves = show("Sales Order Detail", {{"Order No."}}, "{Item ID} = 'VALVE-2'");
  EXPECT_EQ(valves.rows, (Rows{{"SO-499"}, {"SO-498"}}));
  const ShownRows listing = show("Sales Order Listing", {{"Order No."}}, "{Item ID} = 'VALVE-2'", {"&Cancel"});
  ASSERT_FALSE(listing.dialogs.empty());
  EXPECT_EQ(listing.dialogs[0].rfind("Illegal Expression in Report Filter:||", 0), 0u);
  // A filter on the order number reads in number order, one on the customer in customer order.
  EXPECT_EQ(show("Sales Order Listing", {{"Order No."}}, "{Order No.} >= 'SO'").rows, (Rows{{"SO-497"}, {"SO-498"}, {"SO-499"}}));
  EXPECT_EQ(show("Sales Order Listing", {{"Customer ID", "@n-6"}}, "{Customer ID} > 0").rows, (Rows{{"1"}, {"2"}, {"3"}}));
}

// A quote's "{Quantity}" is its line's; its long notes show their first 100 characters on every line.
TEST_F(OrderAndContactViews, QuoteLines) {
  const ShownRows shown = show("Quote Detail", {{"Quote No."}, {"Quantity", "@n-8"}, {"Notes"}}, "{Quantity} > 4");
  EXPECT_EQ(shown.rows, (Rows{{"Q-701", "8", std::string(100, 'N')}, {"Q-702", "8", std::string(100, 'N')}}));
  EXPECT_EQ(shown.ids, (std::vector<std::string>{"1", "2"}));
}

// Activities come in contact order with their contact's columns, one whose contact is missing too; a
// contact without activities has no row.
TEST_F(OrderAndContactViews, ActivitiesInContactOrder) {
  const ShownRows shown = show("Activity Listing", {{"Heading"}, {"Company Name"}, {"Body"}});
  ASSERT_EQ(shown.rows.size(), 4u);
  EXPECT_EQ(shown.rows[0][1], "Harbor Electric");
  EXPECT_EQ(shown.rows[1][1], "Harbor Electric");
  EXPECT_EQ(shown.rows[2][1], "Cedar Holdings");
  EXPECT_EQ(shown.rows[3], (std::vector<std::string>{"Old lead", "", "Old lead: " + std::string(90, 'b')}));
  const ShownRows byUser = show("Activity Listing", {{"Heading"}}, "{User ID} = 'PAY'");
  EXPECT_EQ(byUser.rows, (Rows{{"Price call"}, {"Old lead"}}));
  const ShownRows contacts = show("Contact Listing", {{"Company Name"}, {"Key", "@s40", "User Defined 1"}}, "{Company Name} >= 'A'");
  EXPECT_EQ(contacts.rows, (Rows{{"Acme Surveyors", ""}, {"Cedar Holdings", ""}, {"Harbor Electric", "Key account"}}));
}

// The log entry is a memo of 256 characters, and shows its first 100 under a text picture; a filter on
// the journal reads in journal order.
TEST_F(OrderAndContactViews, PostLog) {
  const ShownRows shown = show("Post Log", {{"Confirmation No"}, {"Log Entry", "@s300"}, {"Log Entry", "@s100"}}, "{Journal ID} = 302");
  ASSERT_EQ(shown.rows.size(), 2u);
  EXPECT_EQ(shown.ids, (std::vector<std::string>{"C90002", "C90004"}));
  const std::string entry = "Posted journal 302: " + std::string(200, 'e');
  EXPECT_EQ(shown.rows[0][1], entry);
  EXPECT_EQ(shown.rows[0][2], entry.substr(0, 100));
}

// A filter on a vendor and a job reads by the vendor key; the note shows its first 300 characters.
TEST_F(OrderAndContactViews, NotesByTheFirstOwnerKey) {
  const ShownRows shown = show("Notes", {{"Heading"}, {"Note", "@s300"}}, "{Vendor ID} >= 0 AND {Job ID} >= ''");
  EXPECT_EQ(shown.ids, (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "1"}));
  EXPECT_EQ(shown.rows[6][1].size(), 300u);
  EXPECT_EQ(show("Notes", {{"Heading"}}, "{Entity ID} = '10000000'").rows, (Rows{{"File"}}));
  EXPECT_EQ(show("Notes", {{"Heading"}}, "{File Name} = 'GLMaster'").rows, (Rows{{"File"}}));
}

}  // namespace
}  // namespace kesm2::testing
