// ARINVC: receivables invoices of the cash sales.
// Declared as far as the job-number lengthening reads it: its identifier and its job and cost-code fields.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARINVC_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, CustomerID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0)

#define ARINVC_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(ARINVC, ARIC, ARINVC_FIELDS, ARINVC_KEYS)

}  // namespace kesdata
