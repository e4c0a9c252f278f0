// APLIEN: lien waivers of the payables, one row per waiver.
// Declared as far as the job-number lengthening reads it: its identifier and its job and cost-code fields.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APLIEN_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, VendorID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0)

#define APLIEN_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(APLIEN, APLN, APLIEN_FIELDS, APLIEN_KEYS)

}  // namespace kesdata
