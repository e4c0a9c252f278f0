// ARINV: receivables invoices.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARINV_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 606, 0, 0) /* @4 */ \
  X(STRING, Unnamed0610, 12, 0, 0) /* @610 */ \
  X(STRING, Reserved0622, 764, 0, 0) /* @622 */ \
  X(STRING, Unnamed1386, 12, 0, 0) /* @1386 */ \
  X(STRING, Unnamed1398, 12, 0, 0) /* @1398 */ \
  X(STRING, Reserved1410, 98, 0, 0) /* @1410 */ \
  X(STRING, Unnamed1508, 12, 0, 0) /* @1508 */

#define ARINV_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(ARINV, ARI, ARINV_FIELDS, ARINV_KEYS)

}  // namespace kesdata
