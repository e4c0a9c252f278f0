// USERLOG: the activity log, one row per logged action of a user (a setup window opened, an option
// changed). Rows are only ever added.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// RecordNo is auto-numbered; User is the USERID of the station; Action names what was done (the window
// or hub button) and Detail the option and its change. Texts longer than a field are cut at its width.
#define USERLOG_FIELDS(X) \
  X(LONG, RecordNo, 0, 0, 0) \
  X(STRING, User, 3, 0, 0) \
  X(DATE, Date, 0, 0, 0) \
  X(TIME, Time, 0, 0, 0) \
  X(STRING, Action, 40, 0, 0) \
  X(STRING, Detail, 100, 0, 0)

#define USERLOG_KEYS(K) \
  K(KeyRecordNo, "RecordNo", kUnique | kPrimary) \
  K(KeyUserDate, "User,Date,Time", kDup)
RT_DATA_FILE_H(USERLOG, ULG, USERLOG_FIELDS, USERLOG_KEYS)

}  // namespace kesdata
