// PODETAIL: purchase order lines.
// Declared as far as the account-number and job-number lengthenings read it: its account, job and cost-code
// fields at their byte offsets, the rest of the record as Reserved filler up to the last of them, after the
// record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PODETAIL_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 12, 0, 0) /* @4 */ \
  X(STRING, JobID, 10, 0, 0) /* @16 */ \
  X(STRING, CostCode, 14, 0, 0) /* @26 */ \
  X(STRING, Account, 12, 0, 0) /* @40 */

#define PODETAIL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(PODETAIL, POD, PODETAIL_FIELDS, PODETAIL_KEYS)

}  // namespace kesdata
