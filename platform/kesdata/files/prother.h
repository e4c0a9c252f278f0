// PROTHER: other payroll items.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PROTHER_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 40, 0, 0) /* @4 */ \
  X(STRING, Unnamed0044, 12, 0, 0) /* @44 */

#define PROTHER_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(PROTHER, PRO, PROTHER_FIELDS, PROTHER_KEYS)

}  // namespace kesdata
