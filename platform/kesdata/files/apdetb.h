// APDETB: payables invoice lines of unposted batches.
// Declared as far as the account-number and job-number lengthenings read it: its account, job and cost-code
// fields at their byte offsets, the rest of the record as Reserved filler up to the last of them, after the
// record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define APDETB_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 4, 0, 0) /* @4 */ \
  X(STRING, Unnamed0008, 12, 0, 0) /* @8 */ \
  X(STRING, Unnamed0020, 11, 0, 0) /* @20 */ \
  X(STRING, Unnamed0031, 10, 0, 0) /* @31 */ \
  X(STRING, Unnamed0041, 14, 0, 0) /* @41 */ \
  X(STRING, Reserved0055, 34, 0, 0) /* @55 */ \
  X(STRING, Unnamed0089, 100, 0, 0) /* @89 */

#define APDETB_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(APDETB, APDB, APDETB_FIELDS, APDETB_KEYS)

}  // namespace kesdata
