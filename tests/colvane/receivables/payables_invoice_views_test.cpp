// The payables invoice views over the sample company's invoices, their distribution lines and payments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kesdata/files/jccost.h"
#include "tests/colvane/receivables/receivables_views.h"

namespace kesm2::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

double shownInvoiceAmount(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

class PayablesInvoiceViews : public DistributionViews {};

// Each line shows its own item's costs: 0 for an item not on file and for a line without one, after a
// line whose item had costs; the filter sees them too. "{Cost Code}" is the invoice's, "{Detail Cost
// Code}" the line's. Every row of the invoice carries the invoice's ID.
TEST_F(PayablesInvoiceViews, LinesShowTheirOwnItemsCosts) {
  const ShownRows shown = show("Posted Invoice Detail",
                               {{"Item ID"}, {"Item Standard Cost", "@n-12.2"}, {"Item Average Cost", "@n-12.2"}, {"Cost Code"}, {"Detail Cost Code"}},
                               "{Invoice No.} = 'AP-100'");
  ASSERT_EQ(shown.rows.size(), 3u);
  const double costs[][2] = {{10, 9.5}, {0, 0}, {0, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(shownInvoiceAmount(shown.rows[i][1]), costs[i][0]) << i;
    EXPECT_DOUBLE_EQ(shownInvoiceAmount(shown.rows[i][2]), costs[i][1]) << i;
    EXPECT_EQ(shown.rows[i][3], "01000LA");
    EXPECT_EQ(shown.rows[i][4], "02000");
    EXPECT_EQ(shown.ids[i], shown.ids[0]);
  }
  EXPECT_EQ(shown.rows[1][0], "NOSUCH");
  EXPECT_EQ(shown.rows[2][0], "");
  EXPECT_EQ(shown.ids[0], selectRows("SELECT InvoiceID FROM APINV WHERE InvoiceNo = 'AP-100'")[0][0]);
  EXPECT_EQ(show("Posted Invoice Detail", {{"Item ID"}}, "{Item Standard Cost} > 0").rows, (Rows{{"PIPE-10"}}));
  EXPECT_EQ(show("Posted Invoice Detail", {{"Item ID"}}, "{Cost Code} = '01000LA' AND {Detail Cost Code} = '02000'").rows.size(), 3u);
}

// A payment's co-payee name is read by the co-payee's number, blank for none; the invoice's own vendor
// stays on the row, and the filter sees the name without its column.
TEST_F(PayablesInvoiceViews, PaymentsShowTheirCoPayeesName) {
  const auto vendors = selectRows("SELECT rtrim(VendorName) FROM APVENDOR WHERE VendorID IN (2, 3) ORDER BY VendorID");
  ASSERT_EQ(vendors.size(), 2u);
  const ShownRows shown = show("Invoice Payment Detail",
                               {{"Payment Check No."}, {"Payment Co-Payee", "@n_6"}, {"Payment Co-Payee Name"}, {"Vendor Name"}},
                               "{Invoice No.} = 'AP-100'");
  EXPECT_EQ(shown.rows, (Rows{{"7001", "0", "", vendors[0][0]}, {"7002", "3", vendors[1][0], vendors[0][0]}}));
  EXPECT_EQ(show("Invoice Payment Detail", {{"Payment Check No."}}, "{Payment Co-Payee Name} <> ''").rows, (Rows{{"7002"}}));
}

// A name of the other detail view stays braced, so the filter is illegal; the invoice names are bound
// in every view, also those its catalogue does not offer.
TEST_F(PayablesInvoiceViews, ANameOfTheOtherDetailViewStaysBraced) {
  const ShownRows payments = show("Invoice Payment Detail", {{"Invoice No."}}, "{Detail Type} = 'Inventory'", {"&Cancel"});
  ASSERT_FALSE(payments.dialogs.empty());
  EXPECT_NE(payments.dialogs[0].find("Illegal Expression in Report Filter:"), std::string::npos) << payments.dialogs[0];
  EXPECT_TRUE(payments.rows.empty());
  const ShownRows described = show("Invoice Payment Detail", {{"Payment Check No."}},
                                   "{Invoice No.} = 'AP-100' AND {Cost Code Description} <> '' AND {Vendor Email} = ''");
  EXPECT_TRUE(described.dialogs.empty());
  EXPECT_EQ(described.rows, (Rows{{"7001"}, {"7002"}}));
}

// An invoice whose job and cost code two cost lines share (a line entered under another type with the
// same mask) is read once, with the first line's description in the cost lines' key order; its lines are
// read once.
TEST_F(PayablesInvoiceViews, AnInvoiceIsReadOnceWhateverItsCostLines) {
  support::addRecord(kesdata::JCCOST_DECL, [] {
    kesdata::JCC.RecordID = "J10001    01000     ZA";
    kesdata::JCC.JobID = "J10001";
    kesdata::JCC.CostCode = "01000";
    kesdata::JCC.EntryMask = "01000LA";
    kesdata::JCC.CostType = "Z";
    kesdata::JCC.GroupCode = "A";
    kesdata::JCC.Description = "Entered again";
  });
  const auto expected = selectRows(
      "SELECT rtrim(InvoiceNo) FROM APINV WHERE JobID = 'J10001' AND rtrim(CostCode) = '01000LA' ORDER BY VendorID, InvoiceID");
  ASSERT_EQ(expected.size(), 2u);
  const ShownRows shown = show("Posted Invoice Analysis", {{"Invoice No."}, {"Cost Code Description"}},
                               "{Job ID} = 'J10001' AND {Cost Code} = '01000LA' AND {Vendor ID} > 0");
  EXPECT_EQ(shown.rows, (Rows{{expected[0][0], "Sample line L"}, {expected[1][0], "Sample line L"}}));
  EXPECT_EQ(show("Posted Invoice Detail", {{"Item ID"}}, "{Cost Code Description} = 'Sample line L' AND {Invoice No.} = 'AP-100'").rows.size(), 3u);
}

// The order follows the first key field the filter names: the vendor before the job, the job before the
// posting period.
TEST_F(PayablesInvoiceViews, TheFilterChoosesTheInvoiceOrder) {
  struct OrderCase {
    const char* filter;
    const char* order;
  };
  const OrderCase cases[] = {
      {"{Job ID} <> '' AND {Vendor ID} > 0", "VendorID, InvoiceID"},
      {"{Posted FP} >= 0 AND {Job ID} <> ''", "upper(rtrim(JobID)), InvoiceID"},
  };
  for (const OrderCase& c : cases) {
    const auto expected = selectRows(std::string("SELECT InvoiceID FROM APINV WHERE rtrim(JobID) <> '' ORDER BY ") + c.order);
    ASSERT_GT(expected.size(), 2u) << c.filter;
    EXPECT_EQ(show("Posted Invoice Analysis", {{"Rec #", "@n_9"}}, c.filter).rows, expected) << c.filter;
  }
}

}  // namespace
}  // namespace kesm2::testing
