// EQLIMITS: stored criteria of the equipment reports.
// Declared as far as this library reads it: the row's LimitID, title, date and flag, and the account field
// the account-number lengthening rewrites, at their byte offsets; the rest is Reserved filler, carried.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define EQLIMITS_FIELDS(X) \
  X(ULONG, LimitID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 40, 0, 0) /* @4 */ \
  X(STRING, ReportTitle, 40, 0, 0) /* @44 */ \
  X(DATE, Date, 0, 0, 0) /* @84 */ \
  X(STRING, Reserved0088, 165, 0, 0) /* @88 */ \
  X(STRING, Unnamed0253, 12, 0, 0) /* @253 */ \
  X(STRING, Reserved0265, 2, 0, 0) /* @265 */ \
  X(BYTE, Flag, 0, 0, 0) /* @267 */

#define EQLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary)
RT_DATA_FILE_H(EQLIMITS, EQLM, EQLIMITS_FIELDS, EQLIMITS_KEYS)

}  // namespace kesdata
