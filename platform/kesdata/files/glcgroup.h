// GLCGROUP: consolidation groups.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLCGROUP_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 86, 0, 0) /* @4 */ \
  X(STRING, Unnamed0090, 12, 0, 0) /* @90 */

#define GLCGROUP_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(GLCGROUP, GLCG, GLCGROUP_FIELDS, GLCGROUP_KEYS)

}  // namespace kesdata
