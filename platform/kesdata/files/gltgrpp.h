// GLTGRPP: posted transaction groups.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier; and the
// group's number with its selection byte (0: not selected), which the ledger views read.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLTGRPP_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(SHORT, GroupID, 0, 0, 0) /* @4 */ \
  X(BYTE, Selected, 0, 0, 0) /* @6 */ \
  X(STRING, Reserved0007, 70, 0, 0) /* @7 */ \
  X(STRING, Unnamed0077, 12, 0, 0) /* @77 */

#define GLTGRPP_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyGroupID, "GroupID", kDup)
RT_DATA_FILE_H(GLTGRPP, GLTP, GLTGRPP_FIELDS, GLTGRPP_KEYS)

}  // namespace kesdata
