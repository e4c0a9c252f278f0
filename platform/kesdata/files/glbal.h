// GLBAL: account balances by period.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier; and the
// period with its two money fields, which the trial balance reads (the first: the period's change; the
// second: as the ledger module writes it; the previous balance is the second less the first).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLBAL_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, AccountNumber, 12, 0, 0) /* @4 */ \
  X(SHORT, FiscalPeriod, 0, 0, 0) /* @16 */ \
  X(DECIMAL, PeriodChange, 15, 2, 0) /* @18 */ \
  X(DECIMAL, PeriodBalance, 15, 2, 0) /* @26 */

#define GLBAL_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyAccountFP, "AccountNumber,FiscalPeriod", kDup)
RT_DATA_FILE_H(GLBAL, GLBAL, GLBAL_FIELDS, GLBAL_KEYS)

}  // namespace kesdata
