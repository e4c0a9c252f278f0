// The detailed description of a journal line, a table of lines of each source journal with the joined
// records the record source would give them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kesm2/colvane/builders/ledger_description.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/apinv.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/arinv.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/premp.h"

namespace kesm2 {
namespace {

using namespace kesdata;

// `set` fills the global record buffers as the joins would for one line; `description` is the text
// expected from them.
struct SourceCase {
  const char* what;
  std::function<void()> set;
  const char* description;
};

// The base of the payables cases, which call it first and then blank or replace one part. The
// vendor name is longer than the 13 characters the description keeps, so `ACME SUPPLY COMPANY`
// shows as `ACME SUPPLY C`.
void payablesLine() {
  GLT.JournalID = "A/P";
  GLT.VendorID = 123;
  GLT.APINVOICEID = 9;
  GLT.Description = "Materials";
  APV.VendorName = "ACME SUPPLY COMPANY";
  API.InvoiceNo = "INV-7";
}

// The first name starts with blanks on purpose: the initial has to be J, the first letter, and not
// a blank.
void payrollLine() {
  GLT.JournalID = "P/R";
  GLT.EmployeeID = 7;
  GLT.CheckNo = "1234";
  GLT.Description = "Payroll";
  PRE.LastName = "SMITH";
  PRE.FirstName = "  John";
}

TEST(LedgerSourceDescription, EachSourceJournal) {
  const SourceCase cases[] = {
      {"payables line", payablesLine, "(123) ACME SUPPLY C (Inv#INV-7) - Materials"},
      {"invoice without vendor", [] { payablesLine(); GLT.VendorID = 0; }, "(Inv#INV-7) - Materials"},
      // 52 characters made: the last two are cut.
      {"invoice without number", [] { payablesLine(); API.InvoiceNo = ""; }, "(123) ACME SUPPLY C (Unnumbered Invoice) - Materia"},
      {"vendor without invoice", [] { payablesLine(); GLT.APINVOICEID = 0; }, "(123) ACME SUPPLY C - Materials"},
      {"payables line without vendor or invoice", [] { payablesLine(); GLT.VendorID = 0; GLT.APINVOICEID = 0; }, "Materials"},
      {"receipt by check", [] { GLT.JournalID = "C/R"; GLT.CheckNo = "5678"; GLT.CustomerID = 45; GLT.Description = "Receipt"; },
       "CK#5678 - Receipt"},
      {"receivables line with a customer and bill", [] {
         // A-5678 is not a number, so no CK# part is made and the customer and bill appear
         // instead; the customer name is cut to 13 characters.
         GLT.JournalID = "A/R"; GLT.CheckNo = "A-5678"; GLT.CustomerID = 45; GLT.ARINVOICEID = 3; GLT.Description = "Billing";
         ARC.CustomerName = "Harbor Properties Group"; ARI.InvoiceNo = "B-100";
       }, "(45) Harbor Proper (Bill#B-100) - Billing"},
      {"unnumbered billing", [] {
         // The customer is 0, so its part is left out, while an invoice id with a blank number
         // still gives the unnumbered text.
         GLT.JournalID = "S/J"; GLT.ARINVOICEID = 3; GLT.Description = "Sale";
       }, "(Unnumbered Billing) - Sale"},
      {"blank check number is not numeric", [] { GLT.JournalID = "A/R"; GLT.Description = "Adjustment"; }, "Adjustment"},
      {"payroll check", payrollLine, "CK#1234-(7) SMITH J - Payroll"},
      {"payroll check, employee withheld", [] { payrollLine(); GLT.EmployeeID = 0; }, "CK#1234- - Payroll"},
      {"payroll line without check", [] { payrollLine(); GLT.CheckNo = ""; }, "(7) SMITH J - Payroll"},
      {"other journal", [] { GLT.JournalID = "GJ"; GLT.VendorID = 4; GLT.Description = "   Accrual"; }, "Accrual"},
      {"cut at 50", [] {
         // The vendor part and `(Inv#` take 25 characters, which leaves 25 for the invoice number;
         // the rest of it, the closing bracket and the description are lost.
         payablesLine(); API.InvoiceNo = "INVOICE-NUMBER-THAT-IS-VERY-LONG";
       }, "(123) ACME SUPPLY C (Inv#INVOICE-NUMBER-THAT-IS-VE"},
  };
  for (const SourceCase& c : cases) {
    // All six buffers are global, so they are cleared before each case; otherwise a vendor or
    // customer of an earlier case could show up in a later text.
    GLT = {};
    APV = {};
    API = {};
    ARC = {};
    ARI = {};
    PRE = {};
    c.set();
    // Takes no arguments: it reads the buffers just filled and leaves its text in the shared row
    // variables, so the order of clearing, setting, building and reading matters.
    BuildGLSourceDescription();
    const std::string text = rowVariables().GLDescDetail.clip();
    EXPECT_EQ(text, c.description) << c.what;
    EXPECT_LE(text.size(), 50u) << c.what;
  }
}

}  // namespace
}  // namespace kesm2
