// ARDETB: receivables invoice lines of unposted batches.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARDETB_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 222, 0, 0) /* @4 */ \
  X(STRING, Unnamed0226, 12, 0, 0) /* @226 */ \
  X(STRING, Reserved0238, 98, 0, 0) /* @238 */ \
  X(STRING, Unnamed0336, 12, 0, 0) /* @336 */

#define ARDETB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(ARDETB, ARDB, ARDETB_FIELDS, ARDETB_KEYS)

}  // namespace kesdata
