// PRTRANS: payroll checks, one row per check of an employee: its dates, posting periods and journals,
// hours, earnings, withholdings and accruals. The fields other modules reach by byte offset (the check
// number, the checking account) stay at their offsets (@offset); the others fill the filler between them
// or follow them.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Gives the record as one list of X entries (type, name, length or digits, decimal places, array
// size) that both RT_DATA_FILE_H below and prtrans.cpp take, so the two cannot differ. Each offset
// is the sum of the sizes before it, with no padding. A packed decimal of n digits takes (n+1)/2
// bytes: PensionHours, DECIMAL(7,2), starts at 106 and takes 4, so RegEarnings starts at 110 and,
// with 15 digits in 8 bytes, OvtEarnings starts at 118. Changing a width or inserting a field
// moves all that follow it. The notes must stay block comments, since a // comment would swallow
// the continued lines.
#define PRTRANS_FIELDS(X) \
  X(LONG, TransID, 0, 0, 0)             /* @0 */ \
  X(USHORT, EmployeeID, 0, 0, 0)        /* @4 */ \
  X(DATE, PeriodEndDate, 0, 0, 0)       /* @6 */ \
  X(STRING, CheckNo, 15, 0, 0)          /* @10 */ \
  X(DATE, CheckDate, 0, 0, 0)           /* @25 */ \
  X(BYTE, Paid, 0, 0, 0)                /* @29 */ \
  X(USHORT, FPPosted, 0, 0, 0)          /* @30 */ \
  X(STRING, FPPostedLabel, 5, 0, 0)     /* @32 */ \
  X(LONG, PostedJournalNo, 0, 0, 0)     /* @37 */ \
  X(USHORT, FPPaid, 0, 0, 0)            /* @41 */ \
  X(STRING, FPPaidLabel, 5, 0, 0)       /* @43 */ \
  X(STRING, Reserved0048, 2, 0, 0)      /* @48 */ \
  X(STRING, CheckingAccount, 12, 0, 0)  /* @50 */ \
  X(LONG, PaidJournalNo, 0, 0, 0)       /* @62 */ \
  X(DECIMAL, GrossPay, 15, 2, 0)        /* @66 */ \
  X(DECIMAL, RegHours, 15, 2, 0)        /* @74 */ \
  X(DECIMAL, OvtHours, 15, 2, 0)        /* @82 */ \
  X(DECIMAL, PremiumHours, 15, 2, 0)    /* @90 */ \
  X(DECIMAL, VacationHours, 7, 2, 0)    /* @98 */ \
  X(DECIMAL, SickHours, 7, 2, 0)        /* @102 */ \
  X(DECIMAL, PensionHours, 7, 2, 0)     /* @106 */ \
  X(DECIMAL, RegEarnings, 15, 2, 0)     /* @110 */ \
  X(DECIMAL, OvtEarnings, 15, 2, 0)     /* @118 */ \
  X(DECIMAL, PremiumEarnings, 15, 2, 0) /* @126 */ \
  X(DECIMAL, NetPay, 15, 2, 0)          /* @134 */ \
  X(DECIMAL, TXFringes, 15, 2, 0)       /* @142 */ \
  X(DECIMAL, NonTaxPay, 15, 2, 0)       /* @150 */ \
  X(DECIMAL, VacationPay, 15, 2, 0)     /* @158 */ \
  X(DECIMAL, SickPay, 15, 2, 0)         /* @166 */ \
  X(DECIMAL, PensionPay, 15, 2, 0)      /* @174 */ \
  X(DECIMAL, Federal, 15, 2, 0)         /* @182 */ \
  X(DECIMAL, SSWithheld, 15, 2, 0)      /* @190 */ \
  X(DECIMAL, SSAccrued, 15, 2, 0)       /* @198 */ \
  X(DECIMAL, MCWithheld, 15, 2, 0)      /* @206 */ \
  X(DECIMAL, MCAccrued, 15, 2, 0)       /* @214 */ \
  X(DECIMAL, FedUnemp, 15, 2, 0)        /* @222 */ \
  X(DECIMAL, State, 15, 2, 0)           /* @230 */ \
  X(DECIMAL, Local, 15, 2, 0)           /* @238 */ \
  X(DECIMAL, WCWithheld, 15, 2, 0)      /* @246 */ \
  X(DECIMAL, WCAccrued, 15, 2, 0)       /* @254 */ \
  X(DECIMAL, LiabWithheld, 15, 2, 0)    /* @262 */ \
  X(DECIMAL, LiabAccrued, 15, 2, 0)     /* @270 */ \
  X(DECIMAL, StateUnempWith, 15, 2, 0)  /* @278 */ \
  X(DECIMAL, StateUnempAccr, 15, 2, 0)  /* @286 */ \
  X(DECIMAL, SDIWithheld, 15, 2, 0)     /* @294 */

// Only TransID identifies a row. CheckNo may repeat and is text compared without case, so A100 and
// a100 count as equal; the key also leaves out CheckingAccount. Components are quoted names, so
// renaming a field means changing the string here as well.
#define PRTRANS_KEYS(K) \
  K(KeyTransID, "TransID", kUnique | kPrimary) \
  K(KeyEmployeeID, "EmployeeID", kDup) \
  K(KeyCheckNo, "CheckNo", kDup | kNoCase)
// Must directly follow a key line without a trailing backslash, or this line would become part of
// PRTRANS_KEYS. The two list macros stay defined after it because prtrans.cpp uses them again.
RT_DATA_FILE_H(PRTRANS, PRTR, PRTRANS_FIELDS, PRTRANS_KEYS)

}  // namespace kesdata
