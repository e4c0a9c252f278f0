// JCCOST: the cost lines of the jobs, one row per job, cost code and cost type.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// RecordID is the line's record key (job number then cost code); EntryMask the cost code as entered;
// CostType one of "LMSEGB". Only the fields this build's windows read are declared.
#define JCCOST_FIELDS(X) \
  X(STRING, RecordID, 24, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, EntryMask, 14, 0, 0) \
  X(STRING, CostType, 1, 0, 0) \
  X(STRING, Description, 100, 0, 0) \
  X(STRING, GroupCode, 3, 0, 0) \
  X(STRING, ControlAccount, 12, 0, 0)

#define JCCOST_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase) \
  K(KeyEntryMask, "EntryMask", kDup | kNoCase) \
  K(KeyJobCodeType, "JobID,EntryMask,CostType", kDup | kNoCase)
RT_DATA_FILE_H(JCCOST, JCC, JCCOST_FIELDS, JCCOST_KEYS)

}  // namespace kesdata
