// PRLIMITS: stored criteria of the payroll reports.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRLIMITS_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 96, 0, 0) /* @4 */ \
  X(STRING, Unnamed0100, 12, 0, 0) /* @100 */ \
  X(STRING, Unnamed0112, 12, 0, 0) /* @112 */

#define PRLIMITS_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(PRLIMITS, PRL, PRLIMITS_FIELDS, PRLIMITS_KEYS)

}  // namespace kesdata
