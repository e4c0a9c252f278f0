// PRUNDET: the lines of a union pay table, one per fringe.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Describes a pay table's lines and how they are reached: TableID ties a line to its PRUNTABL row,
// and KeyTableID then gives that table's lines in FringeID order. FringeID is a BYTE here (0 to
// 255) but text of 5 characters in PRUNTRAN, so matching the two needs a conversion.
#define PRUNDET_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0)      /* @0 */ \
  X(USHORT, TableID, 0, 0, 0)      /* @4 */ \
  X(BYTE, FringeID, 0, 0, 0)       /* @6 */ \
  X(STRING, Type, 1, 0, 0)         /* @7 */ \
  X(REAL, Rate, 0, 0, 0)           /* @8 */ \
  X(REAL, OvertimeRate, 0, 0, 0)   /* @16 */ \
  X(REAL, PremiumRate, 0, 0, 0)    /* @24 */ \
  X(STRING, PaidBy, 8, 0, 0)       /* @32 */ \
  X(BYTE, PaidToEmployee, 0, 0, 0) /* @40 */ \
  X(BYTE, Taxable, 0, 0, 0)        /* @41 */ \
  X(BYTE, WorkersComp, 0, 0, 0)    /* @42 */ \
  X(BYTE, PayToHome, 0, 0, 0)      /* @43 */ \
  X(BYTE, DedNumber, 0, 0, 0)      /* @44 */

// KeyTableID allows duplicates, so one table may hold the same fringe twice; RecordID is what
// tells such lines apart.
#define PRUNDET_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyTableID, "TableID,FringeID", kDup)
// WorkersComp precedes DedNumber here but follows it in PRUNTRAN, so values pass between the two
// records field by field, not as a block of bytes.
RT_DATA_FILE_H(PRUNDET, PRUD, PRUNDET_FIELDS, PRUNDET_KEYS)

}  // namespace kesdata
