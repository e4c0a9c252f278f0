// JCEXCEPT: exceptions of the jobs' billing.
// Declared as far as the job-number lengthening reads it: its identifier and its job and cost-code fields.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define JCEXCEPT_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0)

#define JCEXCEPT_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(JCEXCEPT, JCEX, JCEXCEPT_FIELDS, JCEXCEPT_KEYS)

}  // namespace kesdata
