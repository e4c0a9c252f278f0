// INTICKET: inventory tickets.
// Declared as far as the account-number and job-number lengthenings read it: its account, job and cost-code
// fields at their byte offsets, the rest of the record as Reserved filler up to the last of them, after the
// record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define INTICKET_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 16, 0, 0) /* @4 */ \
  X(STRING, Unnamed0020, 10, 0, 0) /* @20 */ \
  X(STRING, Unnamed0030, 10, 0, 0) /* @30 */ \
  X(STRING, Unnamed0040, 14, 0, 0) /* @40 */ \
  X(STRING, Reserved0054, 21, 0, 0) /* @54 */ \
  X(STRING, Unnamed0075, 12, 0, 0) /* @75 */ \
  X(STRING, Reserved0087, 57, 0, 0) /* @87 */ \
  X(STRING, Unnamed0144, 12, 0, 0) /* @144 */

#define INTICKET_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(INTICKET, INTK, INTICKET_FIELDS, INTICKET_KEYS)

}  // namespace kesdata
