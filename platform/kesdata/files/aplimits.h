// APLIMITS: stored criteria of the payables reports (standard limits windows), one row per saved set.
// Declared as far as this library reads it: the row's LimitID, title, date and flag at their byte offsets;
// the bytes between are the payables module's settings, carried unchanged. The row "Force AP Defaults" keeps
// the forced vendor defaults' ticks, selection and range in the fields after Date; the row "Lien Waivers"
// the layout of each of the four lien waivers in the four status bytes (1 "Format 1", 2 "Format 2",
// 3 a Quillmere form) and the form files of the four kinds.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APLIMITS_FIELDS(X) \
  X(ULONG, LimitID, 0, 0, 0) /* @0 */ \
  X(STRING, UserID, 10, 0, 0) /* @4 */ \
  X(STRING, Report, 30, 0, 0) /* @14 */ \
  X(STRING, ReportTitle, 40, 0, 0) /* @44 */ \
  X(DATE, Date, 0, 0, 0) /* @84 */ \
  X(BYTE, PAYSTATUSOPEN, 0, 0, 0) /* @88 */ \
  X(BYTE, PAYSTATUSREADY, 0, 0, 0) /* @89 */ \
  X(BYTE, PAYSTATUSPAID, 0, 0, 0) /* @90 */ \
  X(BYTE, SELECTEDVENDORS, 0, 0, 0) /* @91 */ \
  X(ULONG, VENDORFROM, 0, 0, 0) /* @92 */ \
  X(ULONG, VENDORTO, 0, 0, 0) /* @96 */ \
  X(BYTE, PAYSTATUSASOF, 0, 0, 0) /* @100 */ \
  X(STRING, Reserved0101, 9, 0, 0) /* @101 */ \
  X(STRING, JobFrom, 10, 0, 0) /* @110 */ \
  X(STRING, JobTo, 10, 0, 0) /* @120 */ \
  X(STRING, CostCodeFrom, 10, 0, 0) /* @130 */ \
  X(STRING, CostCodeTo, 10, 0, 0) /* @140 */ \
  X(STRING, LienCPFilename, 250, 0, 0) /* @150 */ \
  X(STRING, LienCFFilename, 250, 0, 0) /* @400 */ \
  X(STRING, LienUPFilename, 250, 0, 0) /* @650 */ \
  X(STRING, LienUFFilename, 250, 0, 0) /* @900 */ \
  X(STRING, Reserved1150, 161, 0, 0) /* @1150 */ \
  X(BYTE, Flag, 0, 0, 0) /* @1311 */

#define APLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary) \
  K(KeyReport, "Report,ReportTitle", kDup | kNoCase)
RT_DATA_FILE_H(APLIMITS, APL, APLIMITS_FIELDS, APLIMITS_KEYS)

}  // namespace kesdata
