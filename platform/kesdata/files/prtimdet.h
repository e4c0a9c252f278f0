// PRTIMDET: time card lines.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRTIMDET_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 96, 0, 0) /* @4 */ \
  X(STRING, GLAccount, 12, 0, 0) /* @100 */ \
  X(STRING, Reserved0112, 320, 0, 0) /* @112 */ \
  X(STRING, Unnamed0432, 10, 0, 0) /* @432 */

#define PRTIMDET_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(PRTIMDET, PRTD, PRTIMDET_FIELDS, PRTIMDET_KEYS)

}  // namespace kesdata
