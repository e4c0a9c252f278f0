// GLSUBACT: subsidiary accounts.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLSUBACT_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Unnamed0004, 12, 0, 0) /* @4 */ \
  X(STRING, Unnamed0016, 12, 0, 0) /* @16 */

#define GLSUBACT_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(GLSUBACT, GLSA, GLSUBACT_FIELDS, GLSUBACT_KEYS)

}  // namespace kesdata
