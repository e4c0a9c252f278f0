// PRLIMITS: stored criteria of the payroll reports.
// Declared as far as this library reads it: the row's LimitID, title, date and flag, and the account fields
// the account-number lengthening rewrites, at their byte offsets; the rest is Reserved filler, carried.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRLIMITS_FIELDS(X) \
  X(ULONG, LimitID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 40, 0, 0) /* @4 */ \
  X(STRING, ReportTitle, 40, 0, 0) /* @44 */ \
  X(DATE, Date, 0, 0, 0) /* @84 */ \
  X(STRING, Reserved0088, 12, 0, 0) /* @88 */ \
  X(STRING, Unnamed0100, 12, 0, 0) /* @100 */ \
  X(STRING, Unnamed0112, 12, 0, 0) /* @112 */ \
  X(STRING, Reserved0124, 6, 0, 0) /* @124 */ \
  X(STRING, JobFrom, 10, 0, 0) /* @130 */ \
  X(STRING, JobTo, 10, 0, 0) /* @140 */ \
  X(STRING, CostCodeFrom, 10, 0, 0) /* @150 */ \
  X(STRING, CostCodeTo, 10, 0, 0) /* @160 */ \
  X(STRING, Reserved0170, 528, 0, 0) /* @170 */ \
  X(BYTE, Flag, 0, 0, 0) /* @698 */

#define PRLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary)
RT_DATA_FILE_H(PRLIMITS, PRLIM, PRLIMITS_FIELDS, PRLIMITS_KEYS)

}  // namespace kesdata
