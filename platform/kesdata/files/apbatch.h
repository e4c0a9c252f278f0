// APBATCH: payables batches.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APBATCH_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 70, 0, 0) /* @4 */ \
  X(STRING, Unnamed0074, 12, 0, 0) /* @74 */ \
  X(STRING, Unnamed0086, 12, 0, 0) /* @86 */ \
  X(STRING, Reserved0098, 14, 0, 0) /* @98 */ \
  X(STRING, Unnamed0112, 12, 0, 0) /* @112 */

#define APBATCH_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(APBATCH, APB, APBATCH_FIELDS, APBATCH_KEYS)

}  // namespace kesdata
