// PRTIMDET: time card lines. The account fields that the account-number lengthening reaches by byte
// offset stay at their offsets (@offset); the other fields fill the filler around them.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Describes one time card line: where the work is charged, its hours and pay, and the state,
// locality and insurance codes with their rates. Regular, overtime and premium each take 20 bytes
// of hours, rate and earnings, at 117, 137 and 157. Rates are REAL but earnings keep two decimals:
// 7.25 hours at 18.333 is 132.91425, stored as 132.91. Reserved0097 fills 3 bytes so that
// GLAccount stays at 100.
#define PRTIMDET_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0)           /* @0 */ \
  X(LONG, TimesheetID, 0, 0, 0)         /* @4 */ \
  X(DATE, Date, 0, 0, 0)                /* @8 */ \
  X(STRING, Description, 30, 0, 0)      /* @12 */ \
  X(STRING, DetailType, 11, 0, 0)       /* @42 */ \
  X(STRING, JobID, 10, 0, 0)            /* @53 */ \
  X(STRING, CostCode, 14, 0, 0)         /* @63 */ \
  X(STRING, EquipmentID, 10, 0, 0)      /* @77 */ \
  X(STRING, CostCategory, 10, 0, 0)     /* @87 */ \
  X(STRING, Reserved0097, 3, 0, 0)      /* @97 */ \
  X(STRING, GLAccount, 12, 0, 0)        /* @100 */ \
  X(STRING, Shift, 5, 0, 0)             /* @112 */ \
  X(DECIMAL, RegHours, 7, 2, 0)         /* @117 */ \
  X(REAL, RegRate, 0, 0, 0)             /* @121 */ \
  X(DECIMAL, RegEarnings, 15, 2, 0)     /* @129 */ \
  X(DECIMAL, OvtHours, 7, 2, 0)         /* @137 */ \
  X(REAL, OvtRate, 0, 0, 0)             /* @141 */ \
  X(DECIMAL, OvtEarnings, 15, 2, 0)     /* @149 */ \
  X(DECIMAL, PremiumHours, 7, 2, 0)     /* @157 */ \
  X(REAL, PremiumRate, 0, 0, 0)         /* @161 */ \
  X(DECIMAL, PremiumEarnings, 15, 2, 0) /* @169 */ \
  X(DECIMAL, Amount, 15, 2, 0)          /* @177 */ \
  X(STRING, CertID, 8, 0, 0)            /* @185 */ \
  X(STRING, WCID, 8, 0, 0)              /* @193 */ \
  X(STRING, LiabID, 8, 0, 0)            /* @201 */ \
  X(STRING, WCState, 2, 0, 0)           /* @209 */ \
  X(REAL, WCEmplrRate, 0, 0, 0)         /* @211 */ \
  X(REAL, WCEmpleRate, 0, 0, 0)         /* @219 */ \
  X(STRING, LBState, 2, 0, 0)           /* @227 */ \
  X(REAL, LBEmplrRate, 0, 0, 0)         /* @229 */ \
  X(REAL, LBEmpleRate, 0, 0, 0)         /* @237 */ \
  X(STRING, State, 2, 0, 0)             /* @245 */ \
  X(STRING, Locality, 5, 0, 0)          /* @247 */ \
  X(STRING, Locality2, 5, 0, 0)         /* @252 */ \
  X(USHORT, FRTable, 0, 0, 0)           /* @257 */ \
  X(STRING, UnempState, 2, 0, 0)        /* @259 */ \
  X(ULONG, OtherPayID, 0, 0, 0)         /* @261 */ \
  X(STRING, Unnamed0265, 10, 0, 0) /* @265 */ \
  X(STRING, Unnamed0275, 14, 0, 0) /* @275 */ \
  X(STRING, Reserved0289, 143, 0, 0) /* @289 */ \
  X(STRING, Unnamed0432, 10, 0, 0)      /* @432 */

// A time card has many lines, so TimesheetID repeats and RecordID tells them apart. JobID, Date
// and GLAccount have no key.
#define PRTIMDET_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyTimesheetID, "TimesheetID", kDup)
// Space for a new field must come out of Reserved0289: its 143 bytes end at 432, where Unnamed0432
// has to stay.
RT_DATA_FILE_H(PRTIMDET, PRTD, PRTIMDET_FIELDS, PRTIMDET_KEYS)

}  // namespace kesdata
