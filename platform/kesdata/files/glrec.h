// GLREC: bank reconciliations.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier; and the
// date the reconciliation was completed (a check's cleared date).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLREC_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, BankAccount, 12, 0, 0) /* @4 */ \
  X(DATE, CompletionDate, 0, 0, 0) /* @16 */ \
  X(STRING, Reserved0020, 353, 0, 0) /* @20 */ \
  X(STRING, Unnamed0373, 12, 0, 0) /* @373 */

#define GLREC_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(GLREC, GLR, GLREC_FIELDS, GLREC_KEYS)

}  // namespace kesdata
