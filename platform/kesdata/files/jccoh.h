// JCCOH: the change orders of the jobs, one row per change order.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// COID is the change order's number; Status holds "Pending", "Approved" and the like, as the user wrote it.
#define JCCOH_FIELDS(X) \
  X(ULONG, COID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, ChangeOrderID, 10, 0, 0) \
  X(STRING, Status, 8, 0, 0) \
  X(STRING, Description, 60, 0, 0) \
  X(STRING, Memo, 2000, 0, 0) \
  X(DATE, OriginationDate, 0, 0, 0) \
  X(DATE, AEDate, 0, 0, 0) \
  X(DATE, ResponseNeededDate, 0, 0, 0) \
  X(DATE, ResponseRecvdDate, 0, 0, 0) \
  X(DECIMAL, RequestedAmt, 15, 2, 0) \
  X(DECIMAL, RequestedTime, 3, 0, 0) \
  X(DECIMAL, ApprovedAmt, 15, 2, 0) \
  X(DECIMAL, ApprovedTime, 3, 0, 0) \
  X(DECIMAL, BudgetAmt, 15, 2, 0)

#define JCCOH_KEYS(K) \
  K(KeyCOID, "COID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(JCCOH, JCCOH, JCCOH_FIELDS, JCCOH_KEYS)

}  // namespace kesdata
