// PDPUNCH: the punch list, one row per open or completed item of a job.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// 1724 bytes packed. Reserved589 is a field no window reads or writes; UD1 .. UD5 are captioned by the
// USERDEF row "PDPunch". Closed is 1 for a completed item.
#define PDPUNCH_FIELDS(X) \
  X(ULONG, PunchID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, ItemNumber, 15, 0, 0) \
  X(STRING, Description, 300, 0, 0) \
  X(STRING, LoggedBy, 30, 0, 0) \
  X(STRING, Consultant, 50, 0, 0) \
  X(STRING, InspectedBy, 50, 0, 0) \
  X(STRING, Contractor, 50, 0, 0) \
  X(STRING, ContractorContact, 30, 0, 0) \
  X(STRING, Supplier, 50, 0, 0) \
  X(STRING, Reserved589, 6, 0, 0) \
  X(BYTE, Closed, 0, 0, 0) \
  X(DATE, InspectedDate, 0, 0, 0) \
  X(DATE, ReceivedDate, 0, 0, 0) \
  X(DATE, IssueDate, 0, 0, 0) \
  X(DATE, ScheduledCompletionDate, 0, 0, 0) \
  X(DATE, CompletionDate, 0, 0, 0) \
  X(DATE, ReInspectionDate, 0, 0, 0) \
  X(DATE, SignOffDate, 0, 0, 0) \
  X(STRING, UD1, 20, 0, 0) \
  X(STRING, UD2, 20, 0, 0) \
  X(STRING, UD3, 20, 0, 0) \
  X(STRING, UD4, 20, 0, 0) \
  X(STRING, UD5, 20, 0, 0) \
  X(STRING, Notes, 1000, 0, 0)

// Within a job the items stand in the order of their numbers.
#define PDPUNCH_KEYS(K) \
  K(KeyPunchID, "PunchID", kUnique | kPrimary) \
  K(KeyJobID, "JobID,PunchID", kUnique | kNoCase)
RT_DATA_FILE_H(PDPUNCH, PDP, PDPUNCH_FIELDS, PDPUNCH_KEYS)

}  // namespace kesdata
