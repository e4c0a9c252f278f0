// JCBILLCODE: billing codes of the jobs, each with the cost code it bills.
// Declared as far as the job-number lengthening reads it: its identifier and its job and cost-code fields.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define JCBILLCODE_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, CostCode, 14, 0, 0)

#define JCBILLCODE_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(JCBILLCODE, JCBC, JCBILLCODE_FIELDS, JCBILLCODE_KEYS)

}  // namespace kesdata
