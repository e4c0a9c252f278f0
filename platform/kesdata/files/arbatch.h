// ARBATCH: receivables batches.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARBATCH_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 56, 0, 0) /* @4 */ \
  X(STRING, Unnamed0060, 12, 0, 0) /* @60 */

#define ARBATCH_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(ARBATCH, ARB, ARBATCH_FIELDS, ARBATCH_KEYS)

}  // namespace kesdata
