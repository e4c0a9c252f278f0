// PRLOCAL: local payroll taxes: the locality's code and tax ID, and the account that the account-number
// lengthening reaches by byte offset (@offset).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRLOCAL_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0)       /* @0 */ \
  X(STRING, LocalID, 5, 0, 0)       /* @4 */ \
  X(STRING, TaxID, 15, 0, 0)        /* @9 */ \
  X(STRING, Reserved0024, 22, 0, 0) /* @24 */ \
  X(STRING, Unnamed0046, 12, 0, 0)  /* @46 */

#define PRLOCAL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyLocalID, "LocalID", kDup | kNoCase)
RT_DATA_FILE_H(PRLOCAL, PRLO, PRLOCAL_FIELDS, PRLOCAL_KEYS)

}  // namespace kesdata
