// GLPSALES: sales postings.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLPSALES_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 377, 0, 0) /* @4 */ \
  X(STRING, Unnamed0381, 10, 0, 0) /* @381 */

#define GLPSALES_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(GLPSALES, GLPS, GLPSALES_FIELDS, GLPSALES_KEYS)

}  // namespace kesdata
