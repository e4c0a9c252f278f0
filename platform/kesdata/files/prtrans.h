// PRTRANS: payroll checks.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRTRANS_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 46, 0, 0) /* @4 */ \
  X(STRING, CheckingAccount, 12, 0, 0) /* @50 */

#define PRTRANS_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(PRTRANS, PRTR, PRTRANS_FIELDS, PRTRANS_KEYS)

}  // namespace kesdata
