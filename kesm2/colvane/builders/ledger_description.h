// The detailed description of a journal line: its own description preceded by what its source journal
// says of it (the vendor and invoice of a payables line, the check, or the customer and bill, of a
// receivables line, the check and employee of a payroll line). Written into the per-row variable
// GLDescDetail, at most 50 characters.
//
// Rules kept here:
// - The line and its joined records (vendor, payables invoice, customer, receivables invoice, employee)
//   are current in this thread's buffers; a caller that withholds payroll details has set the line's
//   employee to 0, which leaves the employee out.
// - A vendor or customer name gives its first 13 characters; every piece is appended to the text so far
//   without its trailing blanks, and the text is cut at 50 characters after each step.
// - A receivables check number counts as numeric when it is digits (with an optional sign and one decimal
//   point) between blanks; a blank check number is not numeric.
#pragma once
#include <string_view>

namespace kesm2 {

void BuildGLSourceDescription();

// The fields the description reads, of the line and of its joined records: a builder that describes its
// lines reads at least these.
inline constexpr std::string_view kGLSourceDescriptionReads[] = {
    "GLT:JournalID",    "GLT:CustomerID", "GLT:VendorID",  "GLT:APINVOICEID",  "GLT:ARINVOICEID",
    "GLT:Description",  "GLT:EmployeeID", "GLT:CheckNo",   "API:InvoiceNo",    "APV:VendorName",
    "ARC:CustomerName", "ARI:InvoiceNo",  "PRE:FirstName", "PRE:LastName"};

}  // namespace kesm2
