// ARBATCHR: receivables receipt batches.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARBATCHR_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 65, 0, 0) /* @4 */ \
  X(STRING, Unnamed0069, 10, 0, 0) /* @69 */

#define ARBATCHR_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(ARBATCHR, ARBR, ARBATCHR_FIELDS, ARBATCHR_KEYS)

}  // namespace kesdata
