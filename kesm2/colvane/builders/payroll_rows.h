// What the payroll builders share: the employee's social security number and marital words, the federal
// "Married" tax table and the files a payroll source opens for its build.
//
// Rules kept here:
// - The social security number is nine digits with leading zeros, cut 3-2-4: 12345 is "000-01-2345".
// - "Fed Tax Table" is "Married" only for an employee whose federal table is the federal "Married" table;
//   without such a table it is "Single" for everyone (never "Married" for the employees of table 0).
// - A payroll source clears, when it closes, every record buffer whose values the build set without
//   reading them from the file (amounts zeroed for a user, a deduction's description filled in), so that
//   no later statement on the thread writes them.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/builders/row_source.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

std::string socialSecurityText(long long number);
// SSN := the employee's (PREMP buffer) social security number.
void setSocialSecurity();

// The table number of the last "US" tax table named "Married" in PRTT:KeyStateID order; 0 when none.
rt::Byte federalMarriedTable();
// MOD:MaritalStatus and MOD:FedTaxTable of the employee in the PREMP buffer.
void setMaritalWords(rt::Byte federalMarried);

// MOD:RecordKey, the row's record key composed of its parts ("12 CA", "1045 2 VAC").
void setRecordKey(std::string key);


}  // namespace kesm2
