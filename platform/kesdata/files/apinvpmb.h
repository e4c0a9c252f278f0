// APINVPMB: payables invoice payments of unposted batches.
// Declared as far as the account-number and job-number lengthenings read it: its account, job and cost-code
// fields at their byte offsets, the rest of the record as Reserved filler up to the last of them, after the
// record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APINVPMB_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 19, 0, 0) /* @4 */ \
  X(STRING, Unnamed0023, 10, 0, 0) /* @23 */ \
  X(STRING, Reserved0033, 10, 0, 0) /* @33 */ \
  X(STRING, Unnamed0043, 12, 0, 0) /* @43 */ \
  X(STRING, Reserved0055, 52, 0, 0) /* @55 */ \
  X(STRING, Unnamed0107, 12, 0, 0) /* @107 */ \
  X(STRING, Unnamed0119, 12, 0, 0) /* @119 */

#define APINVPMB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(APINVPMB, APIPB, APINVPMB_FIELDS, APINVPMB_KEYS)

}  // namespace kesdata
