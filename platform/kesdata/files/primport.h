// PRIMPORT: imported time lines waiting for payroll.
// Declared as far as the job-number lengthening reads it: its identifier and its job and cost-code fields.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRIMPORT_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, CostCode, 10, 0, 0)

#define PRIMPORT_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(PRIMPORT, PRIM, PRIMPORT_FIELDS, PRIMPORT_KEYS)

}  // namespace kesdata
