// INASHD: inventory assemblies.
// Declared as far as the account-number and job-number lengthenings read it: its account, job and cost-code
// fields at their byte offsets, the rest of the record as Reserved filler up to the last of them, after the
// record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define INASHD_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 10, 0, 0) /* @4 */ \
  X(STRING, Unnamed0014, 10, 0, 0) /* @14 */ \
  X(STRING, Reserved0024, 67, 0, 0) /* @24 */ \
  X(STRING, Unnamed0091, 12, 0, 0) /* @91 */

#define INASHD_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(INASHD, INAH, INASHD_FIELDS, INASHD_KEYS)

}  // namespace kesdata
