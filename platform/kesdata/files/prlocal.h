// PRLOCAL: local payroll taxes.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRLOCAL_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 42, 0, 0) /* @4 */ \
  X(STRING, Unnamed0046, 12, 0, 0) /* @46 */

#define PRLOCAL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(PRLOCAL, PRLO, PRLOCAL_FIELDS, PRLOCAL_KEYS)

}  // namespace kesdata
