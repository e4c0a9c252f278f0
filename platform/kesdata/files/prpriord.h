// PRPRIORD: an employee's totals of one deduction and year.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Keeps the employee's deduction and the match side by side, each as four quarters and a year. The
// match fields lie 40 bytes after their counterparts: Quarter3User is at 22, MatchQuarter3User at
// 62.
#define PRPRIORD_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0)          /* @0 */ \
  X(DECIMAL, DedNumber, 3, 0, 0)          /* @2 */ \
  X(USHORT, Year, 0, 0, 0)                /* @4 */ \
  X(DECIMAL, Quarter1User, 15, 2, 0)      /* @6 */ \
  X(DECIMAL, Quarter2User, 15, 2, 0)      /* @14 */ \
  X(DECIMAL, Quarter3User, 15, 2, 0)      /* @22 */ \
  X(DECIMAL, Quarter4User, 15, 2, 0)      /* @30 */ \
  X(DECIMAL, YearUser, 15, 2, 0)          /* @38 */ \
  X(DECIMAL, MatchQuarter1User, 15, 2, 0) /* @46 */ \
  X(DECIMAL, MatchQuarter2User, 15, 2, 0) /* @54 */ \
  X(DECIMAL, MatchQuarter3User, 15, 2, 0) /* @62 */ \
  X(DECIMAL, MatchQuarter4User, 15, 2, 0) /* @70 */ \
  X(DECIMAL, MatchYearUser, 15, 2, 0)     /* @78 */

// DedNumber is a three-digit decimal here but a USHORT in PREMPD and PRTDED, so compare values,
// not bytes.
#define PRPRIORD_KEYS(K) \
  K(KeyEmployeeDedYear, "EmployeeID,DedNumber,Year", kUnique | kPrimary)
RT_DATA_FILE_H(PRPRIORD, PRPD, PRPRIORD_FIELDS, PRPRIORD_KEYS)

}  // namespace kesdata
