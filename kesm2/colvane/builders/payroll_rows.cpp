// Shared pieces of the payroll builders.
#include "kesm2/colvane/builders/payroll_rows.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/prtaxtbl.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

// The text of socialSecurityText in `out` (11 characters): the last nine characters of the number
// written after nine zeros, cut 3-2-4.
void writeSocialSecurity(long long number, char (&out)[11]) {
  char digits[9];
  std::string written;
  if (number < 0) written = "000000000" + std::to_string(number);
  for (int i = 8; i >= 0; --i) {
    if (number >= 0) {
      digits[i] = static_cast<char>('0' + number % 10);
      number /= 10;
    } else {
      digits[i] = written[written.size() - 9 + static_cast<std::size_t>(i)];
    }
  }
  std::memcpy(out, digits, 3);
  out[3] = '-';
  std::memcpy(out + 4, digits + 3, 2);
  out[6] = '-';
  std::memcpy(out + 7, digits + 5, 4);
}

}  // namespace

std::string socialSecurityText(long long number) {
  char text[11];
  writeSocialSecurity(number, text);
  return std::string(text, sizeof text);
}

// Once per row of the payroll views: written in place, without a string per row.
void setSocialSecurity() {
  char text[11];
  writeSocialSecurity(kesdata::PRE.SSN, text);
  rowVariables().SSN = std::string_view(text, sizeof text);
}

rt::Byte federalMarriedTable() {
  using kesdata::PRTT;
  const rt::OpenFiles files{&kesdata::PRTAXTBL_DECL};
  rt::CLEAR(kesdata::PRTAXTBL_DECL);
  PRTT.StateID = "US";
  rt::Byte married = 0;
  rt::Scan tables(kesdata::PRTT_Key::KeyStateID, 1);
  while (tables.next())
    if (PRTT.Name == "Married") married = PRTT.TableNumber;
  return married;
}

void setMaritalWords(rt::Byte federalMarried) {
  RowVariables& v = rowVariables();
  v.MaritalStatus = kesdata::PRE.MaritalStatus == 1 ? "Married" : "Single";
  v.FedTaxTable = federalMarried != 0 && kesdata::PRE.FedTaxTable == federalMarried ? "Married" : "Single";
}

void setRecordKey(std::string key) { rowVariables().RecordKey = key; }


}  // namespace kesm2
