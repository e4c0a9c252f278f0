// The invoice, receipt and customer views over the sample company's receivables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/kesdata/files/arinv.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "tests/colvane/receivables/receivables_views.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

double amount(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

std::vector<std::string> column(const ShownRows& shown, std::size_t index) {
  std::vector<std::string> out;
  for (const auto& row : shown.rows) out.push_back(row.at(index));
  return out;
}

class ReceivablesViews : public DistributionViews {};

// The cost of goods sold sums quantity times unit cost over the invoice's lines (a credit line lowers it),
// and is computed before the filter, which may name it without the column.
TEST_F(ReceivablesViews, CostOfGoodsSoldIsSummedOverTheLinesBeforeTheFilter) {
  const ShownRows shown = show("AR Invoice Listing", {{"Invoice No."}, {"Cost of Goods Sold", "@n-21.2"}},
                               "{Invoice No.} = 'AR-1001' OR {Invoice No.} = 'AR-1002' OR {Invoice No.} = 'AR-1005'");
  ASSERT_EQ(shown.rows.size(), 3u);
  EXPECT_EQ(shown.rows[0][0], "AR-1001");
  EXPECT_DOUBLE_EQ(amount(shown.rows[0][1]), 24.50);  // 2 x 10.00 + 1.5 x 3.00 + 1 x 0.00
  EXPECT_DOUBLE_EQ(amount(shown.rows[1][1]), 0);      // no lines
  EXPECT_DOUBLE_EQ(amount(shown.rows[2][1]), 962.00);  // 4 x 320.00 + 100 x 0.02 - 1 x 320.00
  const ShownRows filtered = show("AR Invoice Listing", {{"Invoice No."}}, "{Cost of Goods Sold} = 24.5");
  EXPECT_EQ(filtered.rows, (Rows{{"AR-1001"}}));
}

// The detail view gives a row per line with the invoice's columns repeated, the invoice's ID as the row's
// key; an invoice without lines gives a listing row only.
TEST_F(ReceivablesViews, DetailRowsRepeatTheInvoiceOnEachLine) {
  const std::vector<ViewColumn> columns = {{"Invoice No."}, {"Item ID"}, {"Total Tax", "@n-21.2"}, {"Text"}, {"Quantity", "@n-14.4"}};
  const ShownRows lines = show("AR Invoice Detail Listing", columns, "{Invoice No.} = 'AR-1001' OR {Invoice No.} = 'AR-1002'");
  ASSERT_EQ(lines.rows.size(), 3u);
  EXPECT_EQ(column(lines, 1), (std::vector<std::string>{"PIPE-10", "VALVE-2", "FREIGHT"}));
  for (const auto& row : lines.rows) EXPECT_DOUBLE_EQ(amount(row[2]), 15.06) << "10.01 + 2.02 + 3.03";
  EXPECT_EQ(lines.rows[0][3], std::string(100, 'T'));  // 120 characters, cut to the text slot's 100
  EXPECT_DOUBLE_EQ(amount(lines.rows[1][4]), 1.5);
  EXPECT_EQ(lines.ids[0], lines.ids[2]);
  const ShownRows listing = show("AR Invoice Listing", {{"Invoice No."}}, "{Invoice No.} = 'AR-1002'");
  EXPECT_EQ(listing.rows, (Rows{{"AR-1002"}}));
}

// Read in invoice order, the lines are read on from one invoice to the next; each invoice still gets its
// own lines only: after an invoice without lines, after lines whose invoice is gone (AR-1003's), and
// after an invoice the filter leaves out.
TEST_F(ReceivablesViews, EachInvoiceGetsItsOwnLinesWhenTheLinesAreReadOn) {
  rt::OPEN(kesdata::ARINV_DECL);
  rt::CLEAR(kesdata::ARINV_DECL);
  for (rt::Scan invoices(kesdata::ARINV_DECL); invoices.next();)
    if (kesdata::ARI.InvoiceNo == "AR-1003") support::DELETE(kesdata::ARINV_DECL);
  rt::CLOSE(kesdata::ARINV_DECL);
  const std::string lines =
      "SELECT rtrim(i.InvoiceNo), rtrim(d.ItemID) FROM ARINV i JOIN ARDETAIL d ON d.InvoiceID = i.InvoiceID %s ORDER BY i.InvoiceID, d.SequenceNo";
  for (const auto& [filter, where] : {std::pair{"", ""}, std::pair{"{Invoice No.} <> 'AR-1001'", "WHERE rtrim(i.InvoiceNo) <> 'AR-1001'"}}) {
    std::string sql = lines;
    sql.replace(sql.find("%s"), 2, where);
    const auto expected = selectRows(sql);
    ASSERT_FALSE(expected.empty()) << filter;
    EXPECT_EQ(show("AR Invoice Detail Listing", {{"Invoice No."}, {"Item ID"}}, filter).rows, expected) << filter;
  }
}

// Job Status Reports passes over an invoice without a job, also without a filter; the other views list it.
TEST_F(ReceivablesViews, AnInvoiceWithoutAJobIsNoJobStatusRow) {
  const ShownRows status = show("Job Status Reports", {{"Invoice No."}, {"Tax", "@n-21.2"}, {"Original Contract", "@n-21.2"}});
  const std::vector<std::string> numbers = column(status, 0);
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "AR-1003"), 0);
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "AR-1001"), 1);
  EXPECT_EQ(status.rows.size(), std::stoul(selectRows("SELECT COUNT(*) FROM ARINV WHERE rtrim(JobID) <> ''").at(0).at(0)));
  const ShownRows listing = show("AR Invoice Listing", {{"Invoice No."}}, "{Invoice No.} = 'AR-1003'");
  EXPECT_EQ(listing.rows.size(), 1u);
}

// A filter naming the customer and the job reads in customer order in the invoice views and in job
// order in Job Status Reports; one naming no key field in invoice order.
TEST_F(ReceivablesViews, TheKeyFieldTheFilterNamesFirstOrdersTheRows) {
  struct Case {
    const char* type;
    const char* filter;
    const char* orderedBy;
  };
  const Case cases[] = {{"AR Invoice Listing", "{Customer ID} >= 1 AND {Job ID} <> 'NONE'", "Customer ID"},
                        {"AR Invoice Detail Listing", "{Customer ID} >= 1 AND {Job ID} <> 'NONE'", "Customer ID"},
                        {"Job Status Reports", "{Customer ID} >= 1 AND {Job ID} <> 'NONE'", "Job ID"},
                        {"AR Invoice Listing", "{Amount} >= 0", "Rec #"}};
  for (const Case& c : cases) {
    const bool number = std::string(c.orderedBy) != "Job ID";
    const ShownRows shown = show(c.type, {{c.orderedBy, number ? "@n-12" : "@s10"}}, c.filter);
    ASSERT_GT(shown.rows.size(), 3u) << c.type;
    for (std::size_t i = 1; i < shown.rows.size(); ++i) {
      if (number) {
        EXPECT_LE(amount(shown.rows[i - 1][0]), amount(shown.rows[i][0])) << c.type << " row " << i;
      } else {
        EXPECT_LE(shown.rows[i - 1][0], shown.rows[i][0]) << c.type << " row " << i;
      }
    }
  }
}

// "Paid FP" is the number its three characters spell, 0 when blank; codes arrive as their digits.
TEST_F(ReceivablesViews, PaidPeriodAndCodes) {
  const ShownRows shown = show("AR Invoice Listing", {{"Invoice No."}, {"Paid FP", "@n-4"}, {"Type"}, {"Active"}, {"Credit Hold", "@s3", "", "YN"}},
                               "{Invoice No.} = 'AR-1001' OR {Invoice No.} = 'AR-1002' OR {Invoice No.} = 'AR-1004'");
  EXPECT_EQ(shown.rows, (Rows{{"AR-1001", "0", "1", "1", "No"}, {"AR-1002", "0", "2", "1", "Yes"}, {"AR-1004", "5", "1", "1", "No"}}));
}

// A display name in other letters is not rewritten: the filter cannot be evaluated, and the build says so.
TEST_F(ReceivablesViews, ANameInOtherLettersIsAnIllegalFilter) {
  const ShownRows shown = show("AR Invoice Listing", {{"Invoice No."}}, "{customer id} = 1", {"&Cancel"});
  ASSERT_FALSE(shown.dialogs.empty());
  EXPECT_EQ(shown.dialogs[0].rfind("Illegal Expression in Report Filter:||{customer id} = 1||", 0), 0u) << shown.dialogs[0];
  EXPECT_TRUE(shown.rows.empty());
}

// The managers of the row's job are read when a column shows them or the filter names their title.
TEST_F(ReceivablesViews, ManagersAreReadForAColumnOrAFilter) {
  const ShownRows column = show("Receipt Listing", {{"Job ID"}, {"Superintendent"}}, "{Job ID} = 'J10002'");
  ASSERT_EQ(column.rows.size(), 3u);  // two receipts of the job cost sample and one of the receivables sample
  EXPECT_FALSE(column.rows[0][1].empty());
  const std::string name = column.rows[0][1];
  const ShownRows filtered = show("Receipt Listing", {{"Job ID"}}, "{Job ID} = 'J10002' AND {Superintendent} = '" + name + "'");
  EXPECT_EQ(filtered.rows.size(), 3u);
}

// Every numeric receipt column passes through the true/false display, and the job's contact is the job's.
TEST_F(ReceivablesViews, ReceiptColumns) {
  const ShownRows shown = show("Receipt Listing",
                               {{"Check Number"}, {"Posted", "@s3", "", "YN"}, {"Misc Receipt", "@s3", "", "YN"}, {"Non-Customer Source"}, {"Amount", "@n-12.2"}},
                               "{Check Number} >= '1101' AND {Check Number} <= '4404'");
  EXPECT_EQ(shown.rows, (Rows{{"1101", "Yes", "No", "", "8000"}, {"2202", "Yes", "No", "", "6000"}, {"3303", "Yes", "No", "", "2500"},
                              {"4404", "No", "Yes", "Scrap metal sale", "125"}}));
}

// A user-defined column shows its field by its fixed label, whatever caption it was saved under; a
// filter written with that caption reaches the same field.
TEST_F(ReceivablesViews, AUserDefinedColumnKeepsItsField) {
  const ShownRows shown = show("Customer Lists", {{"Customer ID", "@n-6"}, {"Old Terms Caption", "@s40", "User Defined 3"}},
                               "{Old Terms Caption} = 'Net 10'");
  EXPECT_EQ(shown.rows, (Rows{{"2", "Net 10"}, {"4", "Net 10"}, {"6", "Net 10"}}));
  EXPECT_EQ(shown.ids, (std::vector<std::string>{"2", "4", "6"}));
}

// Ship-tos come in customer order, one whose customer is missing too; "{Customer ID}" is the joined
// customer's number.
TEST_F(ReceivablesViews, ShipTosInCustomerOrder) {
  const ShownRows all = show("Customer Ship-to Addresses", {{"Ship To Name"}, {"Name"}});
  ASSERT_EQ(all.rows.size(), 7u);
  EXPECT_EQ(column(all, 0), (std::vector<std::string>{"Site A of 1", "Site B of 1", "Site A of 2", "Site B of 2", "Site A of 3", "Site B of 3",
                                                      "Orphan Site"}));
  EXPECT_EQ(all.rows[6][1], "");
  const ShownRows byJoined = show("Customer Ship-to Addresses", {{"Ship To Name"}}, "{Customer ID} = 3");
  EXPECT_EQ(byJoined.rows, (Rows{{"Site A of 3"}, {"Site B of 3"}}));
  EXPECT_TRUE(show("Customer Ship-to Addresses", {{"Ship To Name"}}, "{Customer ID} = 7").rows.empty());
}

}  // namespace
}  // namespace kesm2::testing
