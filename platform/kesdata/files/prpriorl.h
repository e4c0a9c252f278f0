// PRPRIORL: an employee's totals of one locality and year.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Holds four groups of local amounts, each with four quarters and a year in 40 bytes, starting at
// 9, 49, 89 and 129. The five-byte LocalID puts Year at the odd offset 7, so the row has no
// alignment padding.
#define PRPRIORL_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0)                  /* @0 */ \
  X(STRING, LocalID, 5, 0, 0)                     /* @2 */ \
  X(USHORT, Year, 0, 0, 0)                        /* @7 */ \
  X(DECIMAL, Q1LocalGrossUser, 15, 2, 0)          /* @9 */ \
  X(DECIMAL, Q2LocalGrossUser, 15, 2, 0)          /* @17 */ \
  X(DECIMAL, Q3LocalGrossUser, 15, 2, 0)          /* @25 */ \
  X(DECIMAL, Q4LocalGrossUser, 15, 2, 0)          /* @33 */ \
  X(DECIMAL, YTDLocalGrossUser, 15, 2, 0)         /* @41 */ \
  X(DECIMAL, Q1LocalTaxUser, 15, 2, 0)            /* @49 */ \
  X(DECIMAL, Q2LocalTaxUser, 15, 2, 0)            /* @57 */ \
  X(DECIMAL, Q3LocalTaxUser, 15, 2, 0)            /* @65 */ \
  X(DECIMAL, Q4LocalTaxUser, 15, 2, 0)            /* @73 */ \
  X(DECIMAL, YTDLocalTaxUser, 15, 2, 0)           /* @81 */ \
  X(DECIMAL, Q1LocalOtherPayUser, 15, 2, 0)       /* @89 */ \
  X(DECIMAL, Q2LocalOtherPayUser, 15, 2, 0)       /* @97 */ \
  X(DECIMAL, Q3LocalOtherPayUser, 15, 2, 0)       /* @105 */ \
  X(DECIMAL, Q4LocalOtherPayUser, 15, 2, 0)       /* @113 */ \
  X(DECIMAL, YTDLocalOtherPayUser, 15, 2, 0)      /* @121 */ \
  X(DECIMAL, Q1LocalNonTaxableDedUser, 15, 2, 0)  /* @129 */ \
  X(DECIMAL, Q2LocalNonTaxableDedUser, 15, 2, 0)  /* @137 */ \
  X(DECIMAL, Q3LocalNonTaxableDedUser, 15, 2, 0)  /* @145 */ \
  X(DECIMAL, Q4LocalNonTaxableDedUser, 15, 2, 0)  /* @153 */ \
  X(DECIMAL, YTDLocalNonTaxableDedUser, 15, 2, 0) /* @161 */

// This key does not ignore case, although KeyLocalID in PRLOCAL does. "ab01" and "AB01" would be
// two separate rows here, so write the code the same way each time. Years of one locality follow
// each other.
#define PRPRIORL_KEYS(K) \
  K(KeyEmployeeLocalityYear, "EmployeeID,LocalID,Year", kUnique | kPrimary)
RT_DATA_FILE_H(PRPRIORL, PRPL, PRPRIORL_FIELDS, PRPRIORL_KEYS)

}  // namespace kesdata
