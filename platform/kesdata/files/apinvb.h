// APINVB: payables invoices of unposted batches.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APINVB_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 86, 0, 0) /* @4 */ \
  X(STRING, Unnamed0090, 12, 0, 0) /* @90 */ \
  X(STRING, Reserved0102, 78, 0, 0) /* @102 */ \
  X(STRING, Unnamed0180, 24, 0, 0) /* @180 */ \
  X(STRING, Reserved0204, 8, 0, 0) /* @204 */ \
  X(STRING, Unnamed0212, 12, 0, 0) /* @212 */ \
  X(STRING, Reserved0224, 215, 0, 0) /* @224 */ \
  X(STRING, Unnamed0439, 12, 0, 0) /* @439 */ \
  X(STRING, Reserved0451, 109, 0, 0) /* @451 */ \
  X(STRING, Unnamed0560, 12, 0, 0) /* @560 */ \
  X(STRING, Unnamed0572, 12, 0, 0) /* @572 */

#define APINVB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(APINVB, APIB, APINVB_FIELDS, APINVB_KEYS)

}  // namespace kesdata
