// GLTRANSB: ledger transactions of unposted batches.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLTRANSB_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 2, 0, 0) /* @4 */ \
  X(STRING, Unnamed0006, 12, 0, 0) /* @6 */

#define GLTRANSB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(GLTRANSB, GLTB, GLTRANSB_FIELDS, GLTRANSB_KEYS)

}  // namespace kesdata
