// PREMPD: an employee's standard deductions.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Lays out one row per employee and deduction, holding its rate, limits and employer match beside
// running amounts, in 95 packed bytes.
#define PREMPD_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0)      /* @0 */ \
  X(USHORT, DedNumber, 0, 0, 0)       /* @2 */ \
  X(STRING, DedDescription, 20, 0, 0) /* @4 */ \
  X(STRING, Abbreviation, 6, 0, 0)    /* @24 */ \
  X(REAL, Rate, 0, 0, 0)              /* @30 */ \
  X(DECIMAL, Month, 15, 2, 0)         /* @38 */ \
  X(DECIMAL, PriorYear, 15, 2, 0)     /* @46 */ \
  X(DECIMAL, Limit, 15, 2, 0)         /* @54 */ \
  X(DECIMAL, NotToExceed, 15, 2, 0)   /* @62 */ \
  X(DECIMAL, MonthlyLimit, 15, 2, 0)  /* @70 */ \
  X(DECIMAL, MatchAmount, 15, 2, 0)   /* @78 */ \
  X(DECIMAL, MatchMonth, 15, 2, 0)    /* @86 */ \
  X(BYTE, IgnoreExemptFlags, 0, 0, 0) /* @94 */

// The pair is unique, so an employee has a given DedNumber once; KeyEmployeeID repeats and gathers
// all deductions of one employee.
#define PREMPD_KEYS(K) \
  K(KeyEmployeeDed, "EmployeeID,DedNumber", kUnique | kPrimary) \
  K(KeyEmployeeID, "EmployeeID", kDup)
RT_DATA_FILE_H(PREMPD, PRED, PREMPD_FIELDS, PREMPD_KEYS)

}  // namespace kesdata
