// ARRNOLD: receipts of earlier years.
// Declared as far as the account-number and job-number lengthenings read it: its account, job and cost-code
// fields at their byte offsets, the rest of the record as Reserved filler up to the last of them, after the
// record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARRNOLD_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 4, 0, 0) /* @4 */ \
  X(STRING, Unnamed0008, 10, 0, 0) /* @8 */ \
  X(STRING, Reserved0018, 64, 0, 0) /* @18 */ \
  X(STRING, Unnamed0082, 12, 0, 0) /* @82 */

#define ARRNOLD_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(ARRNOLD, ARRO, ARRNOLD_FIELDS, ARRNOLD_KEYS)

}  // namespace kesdata
