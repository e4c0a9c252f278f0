// PRUNTRAN: the union transactions of a payroll check (a union fringe's hours, rates and amount).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Describes one fringe of one union on one check, with hours and a rate for each of regular,
// overtime and premium time. Hours are DECIMAL(5,2), 3 bytes holding at most 999.99, which is why
// RegularHours at 15 puts RegularRate at 18. TransID is a ULONG here and a LONG in PRTRANS; the
// two types agree from 0 to 2147483647.
#define PRUNTRAN_FIELDS(X) \
  X(ULONG, TransID, 0, 0, 0)         /* @0 */ \
  X(USHORT, UnionID, 0, 0, 0)        /* @4 */ \
  X(STRING, FringeID, 5, 0, 0)       /* @6 */ \
  X(DATE, PostingDate, 0, 0, 0)      /* @11 */ \
  X(DECIMAL, RegularHours, 5, 2, 0)  /* @15 */ \
  X(REAL, RegularRate, 0, 0, 0)      /* @18 */ \
  X(DECIMAL, OvertimeHours, 5, 2, 0) /* @26 */ \
  X(REAL, OvertimeRate, 0, 0, 0)     /* @29 */ \
  X(DECIMAL, PremiumHours, 5, 2, 0)  /* @37 */ \
  X(REAL, PremiumRate, 0, 0, 0)      /* @40 */ \
  X(DECIMAL, Amount, 15, 2, 0)       /* @48 */ \
  X(STRING, PaidBy, 8, 0, 0)         /* @56 */ \
  X(BYTE, PaidToEmployee, 0, 0, 0)   /* @64 */ \
  X(BYTE, Taxable, 0, 0, 0)          /* @65 */ \
  X(BYTE, DedNumber, 0, 0, 0)        /* @66 */ \
  X(BYTE, WorkersComp, 0, 0, 0)      /* @67 */ \
  X(STRING, CertifiedCraft, 8, 0, 0) /* @68 */

// The unique key allows one row for each check, union and fringe, so a second amount for the same
// three cannot be a row of its own. KeyTransID takes duplicates because a check can have several
// fringes.
#define PRUNTRAN_KEYS(K) \
  K(KeyTransUnionFringe, "TransID,UnionID,FringeID", kUnique | kPrimary) \
  K(KeyTransID, "TransID", kDup)
// The rates, PaidBy and the tax flags are fields of this record as well as of PRUNDET, so a row
// can be read without its pay table line.
RT_DATA_FILE_H(PRUNTRAN, PRUNTR, PRUNTRAN_FIELDS, PRUNTRAN_KEYS)

}  // namespace kesdata
