// The detailed description of a journal line.
#include "kesm2/colvane/builders/ledger_description.h"

#include <string>

#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/apinv.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/arinv.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/premp.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {
namespace {

using namespace kesdata;

// Picks a prefix by the line's journal, joins it to the line's own description and stores the
// result in the per-row variables. The journal helpers read the global record buffers directly and
// only return text, so the line and its joined records must be loaded before
// BuildGLSourceDescription runs. A helper with nothing to say returns an empty string, and the
// line's own description then stands alone.
constexpr std::size_t kWidth = 50;

std::string cut(const std::string& text) { return rt::sub(text, 1, static_cast<long>(kWidth)); }

std::string leftJustified(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string firstOf(std::string_view name, std::size_t n) { return rt::clip(rt::sub(name, 1, static_cast<long>(n))); }

// A lone sign or point is refused because at least one digit must be met: "-12.5" passes, while
// "-", "." and "12A" do not.
bool numericCheck(std::string_view check) {
  const std::string text = rt::clip(leftJustified(check));
  if (text.empty()) return false;
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') digits = true;
    else if (text[i] == '.' && !point) point = true;
    else return false;
  }
  return digits;
}

// Vendor 12 named "Acme" with invoice number 778 gives "(12) Acme (Inv#778)".
std::string payables() {
  std::string d;
  if (GLT.VendorID != 0) d = cut("(" + std::to_string(GLT.VendorID) + ") " + firstOf(APV.VendorName.view(), 13));
  if (GLT.APINVOICEID != 0) {
    d = cut(rt::clip(d) + (API.InvoiceNo.blank() ? std::string(" (Unnumbered Invoice)") : " (Inv#" + API.InvoiceNo.clip() + ")"));
    // Without a vendor the invoice piece comes first and brings its leading blank, which is
    // removed here.
    d = leftJustified(d);
  }
  return d;
}

std::string receivables() {
  // A numeric check ends the matter: the customer and bill are then left out even when the line
  // has them.
  if (numericCheck(GLT.CheckNo.view())) return cut("CK#" + GLT.CheckNo.clip());
  std::string d;
  if (GLT.CustomerID == 0 && GLT.ARINVOICEID == 0) return d;
  if (GLT.CustomerID != 0) d = cut("(" + std::to_string(GLT.CustomerID) + ") " + firstOf(ARC.CustomerName.view(), 13));
  if (GLT.ARINVOICEID != 0) {
    d = cut(rt::clip(d) + (ARI.InvoiceNo.blank() ? std::string(" (Unnumbered Billing)") : " (Bill#" + ARI.InvoiceNo.clip() + ")"));
    d = leftJustified(d);
  }
  return d;
}

std::string payroll() {
  std::string d;
  if (GLT.EmployeeID != 0)
    d = cut("(" + std::to_string(GLT.EmployeeID) + ") " + PRE.LastName.clip() + " " + rt::sub(leftJustified(PRE.FirstName.view()), 1, 1));
  // The check goes in front of the employee, as in "CK#1001-(7) Smith J"; unlike a receivables
  // check it need not be numeric.
  if (!GLT.CheckNo.blank()) d = cut("CK#" + GLT.CheckNo.clip() + "-" + d);
  return d;
}

}  // namespace

void BuildGLSourceDescription() {
  const std::string_view journal = GLT.JournalID.view();
  std::string d;
  if (journal == "A/P") {
    if (GLT.VendorID != 0 || GLT.APINVOICEID != 0) d = payables();
  } else if (journal == "A/R" || journal == "S/J" || journal == "C/R") {
    d = receivables();
  } else if (journal == "P/R") {
    d = payroll();
  }
  // The prefix has first claim on the width, so a long one shortens or crowds out the line's own
  // description.
  d = rt::clip(d).empty() ? cut(std::string(GLT.Description.view())) : cut(rt::clip(d) + " - " + GLT.Description.clip());
  rowVariables().GLDescDetail = leftJustified(d);
}

}  // namespace kesm2
