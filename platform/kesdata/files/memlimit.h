// MEMLIMIT: a user's favourite reports, one row per favourite and user.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Fields lie at their byte positions (@offset).
#define MEMLIMIT_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(ULONG, LimitID, 0, 0, 0) /* @4 */ \
  X(STRING, UserID, 10, 0, 0) /* @8 */ \
  X(STRING, LimitFile, 12, 0, 0) /* @18 */ \
  X(STRING, Report, 30, 0, 0) /* @30 */ \
  X(STRING, ReportTitle, 40, 0, 0) /* @60 */ \
  X(STRING, ReportPath, 250, 0, 0) /* @100 */

#define MEMLIMIT_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyUserID, "UserID", kDup)
RT_DATA_FILE_H(MEMLIMIT, ML, MEMLIMIT_FIELDS, MEMLIMIT_KEYS)

}  // namespace kesdata
