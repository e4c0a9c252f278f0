// INTKDET: inventory ticket lines.
// Declared as far as the account-number and job-number lengthenings read it: its account, job and cost-code
// fields at their byte offsets, the rest of the record as Reserved filler up to the last of them, after the
// record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define INTKDET_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 20, 0, 0) /* @4 */ \
  X(STRING, Unnamed0024, 10, 0, 0) /* @24 */ \
  X(STRING, Unnamed0034, 14, 0, 0) /* @34 */ \
  X(STRING, Reserved0048, 123, 0, 0) /* @48 */ \
  X(STRING, Unnamed0171, 12, 0, 0) /* @171 */

#define INTKDET_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(INTKDET, INTD, INTKDET_FIELDS, INTKDET_KEYS)

}  // namespace kesdata
