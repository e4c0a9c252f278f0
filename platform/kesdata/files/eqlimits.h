// EQLIMITS: stored criteria of the equipment reports.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define EQLIMITS_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 249, 0, 0) /* @4 */ \
  X(STRING, Unnamed0253, 12, 0, 0) /* @253 */

#define EQLIMITS_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(EQLIMITS, EQLM, EQLIMITS_FIELDS, EQLIMITS_KEYS)

}  // namespace kesdata
