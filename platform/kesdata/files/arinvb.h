// ARINVB: receivables invoices of unposted batches.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARINVB_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 514, 0, 0) /* @4 */ \
  X(STRING, Unnamed0518, 12, 0, 0) /* @518 */ \
  X(STRING, Reserved0530, 705, 0, 0) /* @530 */ \
  X(STRING, Unnamed1235, 12, 0, 0) /* @1235 */ \
  X(STRING, Unnamed1247, 12, 0, 0) /* @1247 */ \
  X(STRING, Reserved1259, 56, 0, 0) /* @1259 */ \
  X(STRING, Unnamed1315, 12, 0, 0) /* @1315 */

#define ARINVB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(ARINVB, ARIB, ARINVB_FIELDS, ARINVB_KEYS)

}  // namespace kesdata
