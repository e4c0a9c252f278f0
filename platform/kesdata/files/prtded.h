// PRTDED: the deduction lines of a payroll check.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Records each deduction taken on a check, with its match amount, linked to the check by TransID.
#define PRTDED_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0)       /* @0 */ \
  X(LONG, TransID, 0, 0, 0)         /* @4 */ \
  X(USHORT, DedNumber, 0, 0, 0)     /* @8 */ \
  X(DECIMAL, Amount, 15, 2, 0)      /* @10 */ \
  X(DECIMAL, MatchAmount, 15, 2, 0) /* @18 */

// TransID repeats because one check can carry several deductions.
#define PRTDED_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyTransID, "TransID", kDup)
RT_DATA_FILE_H(PRTDED, PRTRD, PRTDED_FIELDS, PRTDED_KEYS)

}  // namespace kesdata
