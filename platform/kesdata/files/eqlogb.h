// EQLOGB: equipment usage log of unposted batches.
// Declared as far as the account-number and job-number lengthenings read it: its account, job and cost-code
// fields at their byte offsets, the rest of the record as Reserved filler up to the last of them, after the
// record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define EQLOGB_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 35, 0, 0) /* @4 */ \
  X(STRING, Unnamed0039, 10, 0, 0) /* @39 */ \
  X(STRING, Unnamed0049, 14, 0, 0) /* @49 */ \
  X(STRING, Unnamed0063, 12, 0, 0) /* @63 */

#define EQLOGB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(EQLOGB, EQLB, EQLOGB_FIELDS, EQLOGB_KEYS)

}  // namespace kesdata
