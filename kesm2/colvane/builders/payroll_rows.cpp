// Shared pieces of the payroll builders.
#include "kesm2/colvane/builders/payroll_rows.h"

#include <cstdio>

#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/files/prtaxtbl.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

std::string socialSecurityText(long long number) {
  std::string digits = "000000000" + std::to_string(number);
  digits = digits.substr(digits.size() - 9);
  return digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5, 4);
}

void setSocialSecurity() { rowVariables().SSN = socialSecurityText(kesdata::PRE.SSN); }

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
