// Every distribution view of the sample company gives the rows, in their order, that a query over the
// company's tables gives; a user without any report rights sees the same rows, nothing withheld.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/globals.h"
#include "tests/colvane/receivables/receivables_views.h"

namespace kesm2::testing {
namespace {

// Holds each view against a query that works out the same rows without the view builder. A case
// gives a report type, its columns and the SQL; the one test runs the SQL, then shows the view
// once per user and compares the two results text by text. Since show returns the rows in the
// order they were read, the ORDER BY is part of what is checked. The user is chosen through the
// global USERID, so it must be set before show is called.
struct SampleCase {
  const char* type;
  // Must stand in the order of the query's select list, because the values are compared by
  // position. The cases give labels alone, so each column takes the default picture "@s100".
  std::vector<ViewColumn> columns;
  // Needs one text per column and an ORDER BY that follows the order the view reads in. The join
  // decides what an unmatched row does: a LEFT JOIN keeps an invoice without a customer, with ''
  // from COALESCE as its name, while the plain JOIN to the detail table gives no row for an
  // invoice without lines.
  const char* sql;
};

// Text of a joined row, blank when the joined record is missing; keys compared without trailing blanks.
const SampleCase kSampleCases[] = {
    {"AR Invoice Listing", {{"Invoice No."}, {"Customer Name"}, {"Job Name"}},
     "SELECT rtrim(i.InvoiceNo), COALESCE(rtrim(c.CustomerName), ''), COALESCE(rtrim(j.JobName), '') FROM ARINV i "
     "LEFT JOIN ARCUST c ON c.CustomerID = i.CustomerID LEFT JOIN JCHEADER j ON rtrim(j.JobID) = rtrim(i.JobID) AND rtrim(i.JobID) <> '' "
     "ORDER BY i.InvoiceID"},
    {"AR Invoice Detail Listing", {{"Invoice No."}, {"Item ID"}},
     "SELECT rtrim(i.InvoiceNo), rtrim(d.ItemID) FROM ARINV i JOIN ARDETAIL d ON d.InvoiceID = i.InvoiceID ORDER BY i.InvoiceID, d.SequenceNo"},
    {"Job Status Reports", {{"Invoice No."}, {"Job ID"}},
     "SELECT rtrim(InvoiceNo), rtrim(JobID) FROM ARINV WHERE rtrim(JobID) <> '' ORDER BY InvoiceID"},
    {"Receipt Listing", {{"Check Number"}, {"Customer Name"}},
     "SELECT rtrim(r.CheckNumber), COALESCE(rtrim(c.CustomerName), '') FROM ARRCPT r LEFT JOIN ARCUST c ON c.CustomerID = r.CustomerID "
     "ORDER BY r.ReceiptNumber"},
    {"Customer Lists", {{"Name"}, {"City"}}, "SELECT rtrim(CustomerName), rtrim(City) FROM ARCUST ORDER BY CustomerID"},
    {"Customer Ship-to Addresses", {{"Ship To Name"}, {"Name"}},
     "SELECT rtrim(s.Name), COALESCE(rtrim(c.CustomerName), '') FROM ARSHIPTO s LEFT JOIN ARCUST c ON c.CustomerID = s.CustomerID "
     "ORDER BY s.CustomerID, s.RecordID"},
    {"Notes", {{"Heading"}, {"Description"}}, "SELECT rtrim(Heading), rtrim(Description) FROM NOTES ORDER BY RecordID"},
    {"Post Log", {{"Confirmation No"}, {"User ID"}}, "SELECT rtrim(ConfirmationNo), rtrim(UserID) FROM POSTLOG ORDER BY RecordID"},
    {"Quote Listing", {{"Quote No."}, {"Customer Name"}}, "SELECT rtrim(QuoteNumber), rtrim(CustName) FROM ORQHEAD ORDER BY QuoteID"},
    {"Quote Detail", {{"Quote No."}, {"Item ID"}},
     "SELECT rtrim(q.QuoteNumber), rtrim(d.ItemID) FROM ORQHEAD q JOIN ORQDET d ON d.QuoteID = q.QuoteID ORDER BY q.QuoteID, d.RecordID"},
    {"Sales Order Listing", {{"Order No."}, {"Customer Name"}}, "SELECT rtrim(OrderNumber), rtrim(CustName) FROM ORHEADER ORDER BY OrderID"},
    {"Sales Order Detail", {{"Order No."}, {"Item ID"}},
     "SELECT rtrim(o.OrderNumber), rtrim(d.ItemID) FROM ORHEADER o JOIN ORDETAIL d ON d.OrderID = o.OrderID ORDER BY o.OrderID, d.RecordID"},
    {"Contact Listing", {{"Company Name"}, {"City"}}, "SELECT rtrim(Name), rtrim(City) FROM CMMASTER ORDER BY RecordID"},
    {"Activity Listing", {{"Heading"}, {"Company Name"}},
     "SELECT rtrim(a.Heading), COALESCE(rtrim(c.Name), '') FROM CMACT a LEFT JOIN CMMASTER c ON c.RecordID = a.CMMID ORDER BY a.CMMID, a.RecordID"},
    {"Vendor Lists", {{"Name"}, {"Default Pay Type"}},
     "SELECT rtrim(VendorName), CASE DefaultPayType WHEN 0 THEN 'No Preference' WHEN 1 THEN 'Open' WHEN 2 THEN 'Handwritten Check' "
     "WHEN 3 THEN 'Credit Card' ELSE CAST(DefaultPayType AS TEXT) END FROM APVENDOR ORDER BY VendorID"},
    {"Purchase Order Listing", {{"PO Number"}, {"Vendor Name"}},
     "SELECT rtrim(o.PONumber), COALESCE(rtrim(v.VendorName), '') FROM POMASTER o LEFT JOIN APVENDOR v ON v.VendorID = o.VendorID "
     "ORDER BY upper(rtrim(o.PONumber)), o.POID"},
    {"Purchase Order Detail", {{"PO Number"}, {"Item ID"}},
     "SELECT rtrim(o.PONumber), rtrim(d.ItemID) FROM POMASTER o JOIN PODETAIL d ON d.POID = o.POID "
     "ORDER BY upper(rtrim(o.PONumber)), o.POID, d.SequenceNo"},
    // The invoice's job-cost line is the first of its job and cost code in the cost lines' key order.
    {"Posted Invoice Analysis", {{"Invoice No."}, {"Vendor Name"}, {"Cost Code Description"}},
     "SELECT rtrim(i.InvoiceNo), COALESCE(rtrim(v.VendorName), ''), COALESCE((SELECT rtrim(c.Description) FROM JCCOST c "
     "WHERE upper(rtrim(c.JobID)) = upper(rtrim(i.JobID)) AND upper(rtrim(c.EntryMask)) = upper(rtrim(i.CostCode)) "
     "ORDER BY upper(rtrim(c.CostType)) LIMIT 1), '') FROM APINV i LEFT JOIN APVENDOR v ON v.VendorID = i.VendorID "
     "ORDER BY i.VendorID, i.InvoiceID"},
    {"Posted Invoice Detail", {{"Invoice No."}, {"Item ID"}, {"Detail Description"}},
     "SELECT rtrim(i.InvoiceNo), rtrim(d.ItemID), rtrim(d.Description) FROM APINV i JOIN APDETAIL d ON d.InvoiceID = i.InvoiceID "
     "ORDER BY i.VendorID, i.InvoiceID, d.RecordID"},
    {"Invoice Payment Detail", {{"Invoice No."}, {"Payment Check No."}, {"Payment Co-Payee Name"}},
     "SELECT rtrim(i.InvoiceNo), rtrim(p.CheckNo), COALESCE(rtrim(c.VendorName), '') FROM APINV i JOIN APINVPMT p ON p.InvoiceID = i.InvoiceID "
     "LEFT JOIN APVENDOR c ON c.VendorID = p.CoPayee AND p.CoPayee <> 0 ORDER BY i.VendorID, i.InvoiceID, p.RecordID"},
    // The preferred vendor is the lowest rank, the first in key order among equal ranks.
    {"Item Listing", {{"Item ID"}, {"Vendor Name"}},
     "SELECT rtrim(m.ItemID), COALESCE((SELECT COALESCE(rtrim(v.VendorName), '') FROM INVENDOR iv LEFT JOIN APVENDOR v ON v.VendorID = iv.VendorID "
     "WHERE upper(rtrim(iv.ItemID)) = upper(rtrim(m.ItemID)) ORDER BY iv.Priority, iv.VendorID LIMIT 1), '') FROM INMASTER m "
     "ORDER BY rtrim(m.ItemID)"},
};

// Adds nothing to the base; TEST_F takes the suite's name from the fixture class, so the subclass
// gives the test a suite of its own.
class SampleRows : public DistributionViews {};

// Both users are compared with one result of the query, so a pass also shows that their rows equal
// each other.
TEST_F(SampleRows, EveryViewGivesTheRowsOfItsQuery) {
  for (const SampleCase& c : kSampleCases) {
    const auto expected = selectRows(c.sql);
    // With no expected rows, a view that gives nothing would pass, so every case needs data in the
    // sample company. The ASSERT leaves the whole test, and later cases do not run.
    ASSERT_FALSE(expected.empty()) << c.type;
    for (const char* user : {"ADM", "VEW"}) {
      kesdata::USERID = user;
      const ShownRows shown = show(c.type, c.columns);
      // Equality covers the number of rows, their order and each text, so two swapped rows fail
      // just as a wrong name does. EXPECT lets the other user and the remaining cases still run.
      EXPECT_EQ(shown.rows, expected) << c.type << " as " << user;
      // The right rows are not enough: a build that showed a message on the way fails too.
      EXPECT_TRUE(shown.dialogs.empty()) << c.type << " as " << user;
    }
  }
}

}  // namespace
}  // namespace kesm2::testing
