// ARLIMITS: stored criteria of the receivables reports (standard limits windows), one row per saved set.
// Declared as far as this library reads it: the row's LimitID, title, date and flag at their byte offsets;
// the bytes between are the receivables module's settings, carried unchanged.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARLIMITS_FIELDS(X) \
  X(ULONG, LimitID, 0, 0, 0) /* @0 */ \
  X(STRING, UserID, 10, 0, 0) /* @4 */ \
  X(STRING, Report, 30, 0, 0) /* @14 */ \
  X(STRING, ReportTitle, 40, 0, 0) /* @44 */ \
  X(DATE, Date, 0, 0, 0) /* @84 */ \
  X(STRING, Reserved0088, 317, 0, 0) /* @88 */ \
  X(BYTE, Flag, 0, 0, 0) /* @405 */

#define ARLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary) \
  K(KeyReport, "Report,ReportTitle", kDup | kNoCase)
RT_DATA_FILE_H(ARLIMITS, ARL, ARLIMITS_FIELDS, ARLIMITS_KEYS)

}  // namespace kesdata
