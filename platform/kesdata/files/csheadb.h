// CSHEADB: cash sales of unposted batches.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define CSHEADB_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 380, 0, 0) /* @4 */ \
  X(STRING, Unnamed0384, 12, 0, 0) /* @384 */

#define CSHEADB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(CSHEADB, CSHB, CSHEADB_FIELDS, CSHEADB_KEYS)

}  // namespace kesdata
