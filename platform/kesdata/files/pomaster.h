// POMASTER: purchase orders.
// Declared as far as the job-number lengthening reads it: its identifier and its job and cost-code fields.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define POMASTER_FIELDS(X) \
  X(ULONG, POID, 0, 0, 0) \
  X(STRING, PONumber, 15, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, DefaultJob, 10, 0, 0)

#define POMASTER_KEYS(K) \
  K(KeyPOID, "POID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(POMASTER, POM, POMASTER_FIELDS, POMASTER_KEYS)

}  // namespace kesdata
