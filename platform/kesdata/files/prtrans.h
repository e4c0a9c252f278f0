// PRTRANS: payroll checks.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, and the
// check's transaction identifier, employee and period-end date (read by the file cabinet) and check number (shown by
// the job views); each field at its byte offset (@offset), the rest as Reserved filler.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRTRANS_FIELDS(X) \
  X(LONG, TransID, 0, 0, 0) /* @0 */ \
  X(USHORT, EmployeeID, 0, 0, 0) /* @4 */ \
  X(DATE, PeriodEndDate, 0, 0, 0) /* @6 */ \
  X(STRING, CheckNo, 15, 0, 0) /* @10 */ \
  X(STRING, Reserved0025, 25, 0, 0) /* @25 */ \
  X(STRING, CheckingAccount, 12, 0, 0) /* @50 */

#define PRTRANS_KEYS(K) \
  K(KeyTransID, "TransID", kUnique | kPrimary) \
  K(KeyEmployeeID, "EmployeeID", kDup)
RT_DATA_FILE_H(PRTRANS, PRTR, PRTRANS_FIELDS, PRTRANS_KEYS)

}  // namespace kesdata
