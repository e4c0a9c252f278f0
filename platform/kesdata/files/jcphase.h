// JCPHASE: job phases.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define JCPHASE_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 335, 0, 0) /* @4 */ \
  X(STRING, Unnamed0339, 12, 0, 0) /* @339 */

#define JCPHASE_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(JCPHASE, JCP, JCPHASE_FIELDS, JCPHASE_KEYS)

}  // namespace kesdata
