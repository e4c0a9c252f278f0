// PRTIMX: time card extras.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRTIMX_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 109, 0, 0) /* @4 */ \
  X(STRING, Unnamed0113, 12, 0, 0) /* @113 */

#define PRTIMX_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(PRTIMX, PRTX, PRTIMX_FIELDS, PRTIMX_KEYS)

}  // namespace kesdata
