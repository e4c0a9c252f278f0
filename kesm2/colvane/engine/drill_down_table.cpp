// The drill-down table, in the order its report types are matched.
#include "kesm2/colvane/engine/drill_down_table.h"

#include "platform/runtime/core/str.h"

namespace kesm2 {
namespace {

using K = KeyValue;

// Holds the fixed link between a report type and the record its rows stand for: which file and key
// to read, how the key is filled from the row's text, and which module procedure opens it. The
// table is built at the first call and is constant from then on. One accessor hands it out whole
// as a span, the other looks a report type up in it and returns a pointer to the entry. Both give
// views into this one table, so nothing is copied and nothing has to be freed.
const std::vector<DrillDownEntry>& table() {
  // Values are given by position, so an entry that sets fromColvane must also write fiscalPeriod
  // before it, as Timesheet Proof Listing does with false, true. Values left off take the defaults
  // in the header: length 0 and both flags false. A part that takes text after a blank therefore
  // needs its length written out. For State Earnings, the row text "1045 CA" gives EmployeeID 1045
  // and StateID "CA", while Year comes from the view and not from the row.
  static const std::vector<DrillDownEntry> entries = {
      {{"Job Cost Analysis Report"}, {"JCCOST", "KeyRecordID", {{"RecordID", K::Text}}}, {}, 2, "OVVIEWJCCOST", "KESMISC"},
      {{"Job Summary Report", "Job Listing"}, {"JCHEADER", "KeyJobID", {{"JobID", K::Text}}}, {}, 2, "OVVIEWJCHEADER", "KESMISC"},
      {{"Job Cost Detail Listing", "Transaction Report", "Detail by Account", "Check Registers", "Equipment Detail Reports"},
       {"GLTRANS", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 2, "OVVIEWTRANSACTION", "KESMISC"},
      {{"Cost Code Listing"}, {"JCCODE", "KeyCostCode", {{"CostCode", K::Text}}}, {}, 6, "UPDATEJCCODE", "KESJC"},
      {{"Change Order Listing", "Change Order Detail"}, {"JCCOH", "KeyCOID", {{"COID", K::Number}}}, {}, 2, "OVVIEWCHANGEORDERS", "KESMISC"},
      {{"Chart of Accounts Listing"}, {"GLMASTER", "KeyAccount", {{"AccountNumber", K::Text}}}, {}, 6, "UPDATEGLMASTER", "KESGL"},
      {{"Trial Balance", "Subsidiary Schedule"}, {"GLMASTER", "KeyAccount", {{"AccountNumber", K::Text}}}, {}, 6, "OVGLDETAIL", "KESMISC", true},
      {{"Equipment Analysis Reports"}, {"EQCOST", "KeyRecordID", {{"RecordID", K::Text}}}, {}, 2, "OVVIEWEQCOST", "KESMISC"},
      {{"Equipment Listing"}, {"EQHEADER", "KeyEquipmentID", {{"EquipmentID", K::Text}}}, {}, 2, "OVVIEWEQHEADER", "KESMISC"},
      {{"Cost Category Listing"}, {"EQCODE", "KeyCategoryID", {{"CategoryID", K::Text}}}, {}, 6, "UPDATEEQCODE", "KESEQ"},
      {{"Employee Listing"}, {"PREMP", "KeyEmployeeID", {{"EmployeeID", K::Number}}}, {}, 2, "OVVIEWEMP", "KESMISC"},
      {{"Earnings Detail", "Deduction Detail", "Timesheet Detail"}, {"PRTRANS", "KeyTransID", {{"TransID", K::Number}}}, {}, 2,
       "OVVIEWPRTRANS", "KESMISC"},
      {{"Federal Earnings"},
       {"PRPRIOR", "KeyEmployeeYear", {{"EmployeeID", K::Number}, {"Year", K::EarningsYear}}},
       {{"PREMP", "KeyEmployeeID", {{"EmployeeID", K::Number}}}},
       6, "UPDATEPRPRIOR", "KESPR"},
      {{"State Earnings"},
       {"PRPRIORS", "KeyEmployeeStateYear", {{"EmployeeID", K::NumberBeforeBlank}, {"StateID", K::TextAfterBlank, 2}, {"Year", K::EarningsYear}}},
       {{"PREMP", "KeyEmployeeID", {{"EmployeeID", K::NumberBeforeBlank}}}, {"PRSTATE", "KeyStateID", {{"StateID", K::TextAfterBlank, 2}}}},
       6, "UPDATEPRPRIORS", "KESPR"},
      {{"Local Earnings"},
       {"PRPRIORL", "KeyEmployeeLocalityYear", {{"EmployeeID", K::NumberBeforeBlank}, {"LocalID", K::TextAfterBlank, 5}, {"Year", K::EarningsYear}}},
       {{"PREMP", "KeyEmployeeID", {{"EmployeeID", K::NumberBeforeBlank}}}, {"PRLOCAL", "KeyLocalID", {{"LocalID", K::TextAfterBlank, 5}}}},
       6, "UPDATEPRPRIORL", "KESPR"},
      {{"State Setup"}, {"PRSTATE", "KeyStateID", {{"StateID", K::Text}}}, {}, 6, "UPDATEPRSTATE", "KESPR"},
      {{"Deduction Setup"}, {"PRDED", "KeyDedNumber", {{"DedNumber", K::Number}}}, {}, 6, "UPDATEPRDED", "KESPR"},
      {{"Union Transactions"},
       {"PRUNTRAN", "KeyTransUnionFringe",
        {{"TransID", K::NumberBeforeBlank}, {"UnionID", K::NumberBetweenBlanks}, {"FringeID", K::TextAfterSecondBlank, 5}}},
       {}, 6, "UPDATEPRUNTRAN", "KESPR"},
      {{"Union Fringes"}, {"PRFRINGE", "KeyFringeID", {{"FringeID", K::Number}}}, {}, 6, "UPDATEPRFRINGE", "KESPR"},
      {{"Timesheet Proof Listing"}, {"PRTIMHD", "KeyTimesheetID", {{"TimesheetID", K::Number}}}, {}, 6, "UPDATEPRTIMHD", "KESPR", false, true},
      {{"Union Listing"}, {"PRUNHD", "KeyUnionID", {{"UnionID", K::Number}}}, {}, 6, "UPDATEPRUNHD", "KESPR"},
      {{"Union Tables"}, {"PRUNTABL", "KeyTableID", {{"TableID", K::Number}}}, {}, 6, "UPDATEPRUNTABL", "KESPR"},
      {{"Standard Deductions"},
       {"PRPRIORD", "KeyEmployeeDedYear",
        {{"EmployeeID", K::NumberBeforeBlank}, {"DedNumber", K::NumberBetweenBlanks}, {"Year", K::EarningsYear}}},
       {{"PREMP", "KeyEmployeeID", {{"EmployeeID", K::NumberBeforeBlank}}},
        {"PRDED", "KeyDedNumber", {{"DedNumber", K::NumberBetweenBlanks}}},
        {"PREMPD", "KeyEmployeeDed", {{"EmployeeID", K::NumberBeforeBlank}, {"DedNumber", K::NumberBetweenBlanks}}}},
       6, "UPDATEPRPRIORD", "KESPR"},
      {{"Purchase Order Listing", "Purchase Order Detail"}, {"POMASTER", "KeyPOID", {{"POID", K::Number}}}, {}, 2, "OVVIEWPO", "KESMISC"},
      {{"Item Listing"}, {"INMASTER", "KeyItemID", {{"ItemID", K::Text}}}, {}, 6, "UPDATEINMASTER", "KESIN"},
      {{"Posted Invoice Analysis", "Posted Invoice Detail", "Invoice Payment Detail"},
       {"APINV", "KeyInvoiceID", {{"InvoiceID", K::Number}}}, {}, 2, "OVVIEWAPINV", "KESMISC"},
      {{"Vendor Lists"}, {"APVENDOR", "KeyVendorID", {{"VendorID", K::Number}}}, {}, 6, "UPDATEAPVENDOR", "KESAP"},
      {{"AR Invoice Listing", "Job Status Reports", "AR Invoice Detail Listing"},
       {"ARINV", "KeyInvoiceID", {{"InvoiceID", K::Number}}}, {}, 2, "OVVIEWARINV", "KESMISC"},
      {{"Receipt Listing"}, {"ARRCPT", "KeyReceiptNumber", {{"ReceiptNumber", K::Number}}}, {}, 2, "OVVIEWARRCPT", "KESMISC"},
      {{"Customer Lists"}, {"ARCUST", "KeyCustomerID", {{"CustomerID", K::Number}}}, {}, 6, "UPDATEARCUST", "KESAR"},
      {{"Customer Ship-to Addresses"}, {"ARSHIPTO", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 6, "UPDATEARSHIPTO", "KESAR"},
      {{"Notes"}, {"NOTES", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 6, "UPDATENOTES", "KESMISC"},
      {{"Post Log"}, {"POSTLOG", "KeyConfirmation", {{"ConfirmationNo", K::Text}}}, {}, 6, "VIEWPOSTLOG", "KESMISC"},
      {{"Quote Listing", "Quote Detail"}, {"ORQHEAD", "KeyQuoteID", {{"QuoteID", K::Number}}}, {}, 6, "UPDATEQUOTE", "KESAR"},
      {{"Sales Order Listing", "Sales Order Detail"}, {"ORHEADER", "KeyOrderID", {{"OrderID", K::Number}}}, {}, 6, "UPDATEORDER", "KESAR"},
      {{"Activity Listing"}, {"CMACT", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 6, "UPDATECMACT", "KESAR"},
      {{"Contact Listing"}, {"CMMASTER", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 6, "UPDATECMMASTER", "KESAR"},
  };
  // Returned by reference: the addresses of the entries must stay the same between calls, because
  // drillDownEntry hands them out.
  return entries;
}

}  // namespace

// The span owns nothing, but it may be kept: the static table behind it is not changed after it is
// built and lasts until the program's statics are destroyed. The order is that of the entries
// above.
std::span<const DrillDownEntry> drillDownTable() { return table(); }

// Upper and lower case count, so "notes" finds nothing while "Notes" followed by blanks finds its
// entry. A blank report type is cut to an empty name, which no entry carries, and gives null. A
// report type renamed elsewhere must be renamed in the table too, or its rows stop matching.
const DrillDownEntry* drillDownEntry(std::string_view reportType) {
  const std::string_view name = rt::clipView(reportType);
  // The first match wins. No name is listed twice now, so order does not affect the result, but a
  // name added to a second entry would never reach that one. The entry is taken by reference
  // because its address is returned; a copy would be gone by then.
  for (const DrillDownEntry& e : table())
    for (std::string_view type : e.reportTypes)
      if (type == name) return &e;
  // Null is an ordinary answer for a report type without a drill-down, so the caller has to test
  // for it.
  return nullptr;
}

}  // namespace kesm2
