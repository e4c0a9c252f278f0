// GLGRPMEM: members of account groups.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLGRPMEM_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 3, 0, 0) /* @4 */ \
  X(STRING, Unnamed0007, 12, 0, 0) /* @7 */

#define GLGRPMEM_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(GLGRPMEM, GLGM, GLGRPMEM_FIELDS, GLGRPMEM_KEYS)

}  // namespace kesdata
