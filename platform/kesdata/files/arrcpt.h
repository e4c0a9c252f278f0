// ARRCPT: receivables receipts.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define ARRCPT_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 92, 0, 0) /* @4 */ \
  X(STRING, Unnamed0096, 12, 0, 0) /* @96 */ \
  X(STRING, Reserved0108, 31, 0, 0) /* @108 */ \
  X(STRING, GLAccount, 12, 0, 0) /* @139 */ \
  X(STRING, Reserved0151, 73, 0, 0) /* @151 */ \
  X(STRING, Unnamed0224, 12, 0, 0) /* @224 */

#define ARRCPT_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(ARRCPT, ARR, ARRCPT_FIELDS, ARRCPT_KEYS)

}  // namespace kesdata
