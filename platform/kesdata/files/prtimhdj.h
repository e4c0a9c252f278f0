// PRTIMHDJ: the jobs of time card headers.
// Declared as far as the job-number lengthening reads it: its identifier and its job and cost-code fields.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRTIMHDJ_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0)

#define PRTIMHDJ_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(PRTIMHDJ, PRTHJ, PRTIMHDJ_FIELDS, PRTIMHDJ_KEYS)

}  // namespace kesdata
