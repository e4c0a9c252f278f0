// GLPDISC: discount postings.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLPDISC_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 98, 0, 0) /* @4 */ \
  X(STRING, Unnamed0102, 10, 0, 0) /* @102 */ \
  X(STRING, Reserved0112, 14, 0, 0) /* @112 */ \
  X(STRING, Unnamed0126, 10, 0, 0) /* @126 */

#define GLPDISC_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(GLPDISC, GLPD, GLPDISC_FIELDS, GLPDISC_KEYS)

}  // namespace kesdata
