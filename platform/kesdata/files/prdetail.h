// PRDETAIL: payroll check lines: time and pay by job, cost code, state and locality, with their
// withholdings and accruals. The account fields that the account-number lengthening reaches by byte
// offset stay at their offsets (@offset); the other fields fill the filler around them.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Lays out one payroll line in 632 bytes and keys it by its own ID and by its transaction. Each
// offset is the sum of the widths before it, where a DECIMAL of 7, 15 or 31 digits takes 4, 8 or
// 16 bytes. Reserved0098 brings CostCategory's end at 98 up to GLAccount at 100, and Reserved0437
// spans 437 to 622. A field carved from filler must shrink it by the same width: a ULONG at 437
// leaves 181 bytes from 441, and Unnamed0622 stays in place.
#define PRDETAIL_FIELDS(X) \
  X(ULONG, DetailID, 0, 0, 0)            /* @0 */ \
  X(LONG, TransID, 0, 0, 0)              /* @4 */ \
  X(BYTE, RecordType, 0, 0, 0)           /* @8 */ \
  X(DATE, Date, 0, 0, 0)                 /* @9 */ \
  X(STRING, Description, 30, 0, 0)       /* @13 */ \
  X(STRING, DetailType, 11, 0, 0)        /* @43 */ \
  X(STRING, JobID, 10, 0, 0)             /* @54 */ \
  X(STRING, CostCode, 14, 0, 0)          /* @64 */ \
  X(STRING, EquipmentID, 10, 0, 0)       /* @78 */ \
  X(STRING, CostCategory, 10, 0, 0)      /* @88 */ \
  X(STRING, Reserved0098, 2, 0, 0)       /* @98 */ \
  X(STRING, GLAccount, 12, 0, 0)         /* @100 */ \
  X(STRING, Shift, 5, 0, 0)              /* @112 */ \
  X(DECIMAL, RegHours, 7, 2, 0)          /* @117 */ \
  X(REAL, RegRate, 0, 0, 0)              /* @121 */ \
  X(DECIMAL, RegEarnings, 15, 2, 0)      /* @129 */ \
  X(DECIMAL, OvtHours, 7, 2, 0)          /* @137 */ \
  X(REAL, OvtRate, 0, 0, 0)              /* @141 */ \
  X(DECIMAL, OvtEarnings, 15, 2, 0)      /* @149 */ \
  X(DECIMAL, PremiumHours, 7, 2, 0)      /* @157 */ \
  X(REAL, PremiumRate, 0, 0, 0)          /* @161 */ \
  X(DECIMAL, PremiumEarnings, 15, 2, 0)  /* @169 */ \
  X(DECIMAL, Amount, 15, 2, 0)           /* @177 */ \
  X(STRING, CertID, 8, 0, 0)             /* @185 */ \
  X(STRING, WCID, 8, 0, 0)               /* @193 */ \
  X(STRING, LiabID, 8, 0, 0)             /* @201 */ \
  X(STRING, WCState, 2, 0, 0)            /* @209 */ \
  X(REAL, WCEmplrRate, 0, 0, 0)          /* @211 */ \
  X(REAL, WCEmpleRate, 0, 0, 0)          /* @219 */ \
  X(DECIMAL, AddWCEmplr, 7, 2, 0)        /* @227 */ \
  X(DECIMAL, AddWCEmple, 7, 2, 0)        /* @231 */ \
  X(STRING, LBState, 2, 0, 0)            /* @235 */ \
  X(REAL, LBEmplrRate, 0, 0, 0)          /* @237 */ \
  X(REAL, LBEmpleRate, 0, 0, 0)          /* @245 */ \
  X(STRING, State, 2, 0, 0)              /* @253 */ \
  X(STRING, Locality, 5, 0, 0)           /* @255 */ \
  X(STRING, Locality2, 5, 0, 0)          /* @260 */ \
  X(USHORT, FRTable, 0, 0, 0)            /* @265 */ \
  X(DECIMAL, StateWith, 15, 2, 0)        /* @267 */ \
  X(DECIMAL, LocWith, 15, 2, 0)          /* @275 */ \
  X(DECIMAL, Loc2With, 15, 2, 0)         /* @283 */ \
  X(DECIMAL, SSAccrual, 15, 2, 0)        /* @291 */ \
  X(DECIMAL, FedUnempAccr, 15, 2, 0)     /* @299 */ \
  X(STRING, UnempState, 2, 0, 0)         /* @307 */ \
  X(DECIMAL, StateUnempAccr, 15, 2, 0)   /* @309 */ \
  X(DECIMAL, StateUnempWith, 15, 2, 0)   /* @317 */ \
  X(DECIMAL, MCAccrual, 15, 2, 0)        /* @325 */ \
  X(DECIMAL, WCEmplr, 15, 2, 0)          /* @333 */ \
  X(DECIMAL, WCEmple, 15, 2, 0)          /* @341 */ \
  X(DECIMAL, LBEmplr, 15, 2, 0)          /* @349 */ \
  X(DECIMAL, LBEmple, 15, 2, 0)          /* @357 */ \
  X(DECIMAL, FRTotal, 15, 2, 0)          /* @365 */ \
  X(DECIMAL, SDIWithheld, 15, 2, 0)      /* @373 */ \
  X(DECIMAL, WCGross, 31, 16, 0)         /* @381 */ \
  X(DECIMAL, LBGross, 31, 16, 0)         /* @397 */ \
  X(USHORT, Deduction, 0, 0, 0)          /* @413 */ \
  X(DECIMAL, StateUnempWages, 31, 16, 0) /* @415 */ \
  X(BYTE, Piecework, 0, 0, 0)            /* @431 */ \
  X(BYTE, Paid, 0, 0, 0)                 /* @432 */ \
  X(ULONG, OtherPayID, 0, 0, 0)          /* @433 */ \
  X(STRING, Reserved0437, 185, 0, 0)     /* @437 */ \
  X(STRING, Unnamed0622, 10, 0, 0)       /* @622 */

// TransID may repeat, since one transaction can have many lines. The key names no second field,
// unlike ORDETAIL's OrderID,RecordID, so code that needs the lines in a set order must sort them
// itself, for example by DetailID.
#define PRDETAIL_KEYS(K) \
  K(KeyDetailID, "DetailID", kUnique | kPrimary) \
  K(KeyTransID, "TransID", kDup)
// The .cpp passes the same name, prefix and two lists to its own macro, so a field or key is
// changed once, in the lists above. The prefix is PRDET because PRD is the one PRDED passes.
RT_DATA_FILE_H(PRDETAIL, PRDET, PRDETAIL_FIELDS, PRDETAIL_KEYS)

}  // namespace kesdata
