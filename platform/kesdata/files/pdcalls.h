// PDCALLS: the phone-call log, one row per call about a job (or about no job).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// 1225 bytes packed. UserID is the user who entered the call; LoggedBy that user's name.
#define PDCALLS_FIELDS(X) \
  X(ULONG, CallID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, Name, 50, 0, 0) \
  X(STRING, UserID, 3, 0, 0) \
  X(DATE, Date, 0, 0, 0) \
  X(TIME, Time, 0, 0, 0) \
  X(STRING, Subject, 100, 0, 0) \
  X(STRING, LoggedBy, 50, 0, 0) \
  X(STRING, Details, 1000, 0, 0)

#define PDCALLS_KEYS(K) \
  K(KeyCallID, "CallID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(PDCALLS, PDC, PDCALLS_FIELDS, PDCALLS_KEYS)

}  // namespace kesdata
