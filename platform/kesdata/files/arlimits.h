// ARLIMITS: stored criteria of the receivables reports (standard limits windows), one row per saved set.
// Declared as far as this library reads it: the row's LimitID, title, date and flag at their byte offsets;
// the bytes between are the receivables module's settings, carried unchanged. The row "Force AR Defaults"
// keeps the forced customer defaults' ticks, selection and range in the fields after Date.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARLIMITS_FIELDS(X) \
  X(ULONG, LimitID, 0, 0, 0) /* @0 */ \
  X(STRING, UserID, 10, 0, 0) /* @4 */ \
  X(STRING, Report, 30, 0, 0) /* @14 */ \
  X(STRING, ReportTitle, 40, 0, 0) /* @44 */ \
  X(DATE, Date, 0, 0, 0) /* @84 */ \
  X(BYTE, PAYSTATUSOPEN, 0, 0, 0) /* @88 */ \
  X(BYTE, PAYSTATUSREADY, 0, 0, 0) /* @89 */ \
  X(BYTE, PAYSTATUSPAID, 0, 0, 0) /* @90 */ \
  X(BYTE, PAYSTATUSASOF, 0, 0, 0) /* @91 */ \
  X(BYTE, SELECTEDCUSTOMERS, 0, 0, 0) /* @92 */ \
  X(ULONG, CUSTOMERFROM, 0, 0, 0) /* @93 */ \
  X(ULONG, CUSTOMERTO, 0, 0, 0) /* @97 */ \
  X(STRING, Reserved0101, 9, 0, 0) /* @101 */ \
  X(STRING, JobFrom, 10, 0, 0) /* @110 */ \
  X(STRING, JobTo, 10, 0, 0) /* @120 */ \
  X(STRING, Reserved0130, 275, 0, 0) /* @130 */ \
  X(BYTE, Flag, 0, 0, 0) /* @405 */

#define ARLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary) \
  K(KeyReport, "Report,ReportTitle", kDup | kNoCase)
RT_DATA_FILE_H(ARLIMITS, ARL, ARLIMITS_FIELDS, ARLIMITS_KEYS)

}  // namespace kesdata
