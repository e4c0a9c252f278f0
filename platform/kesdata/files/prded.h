// PRDED: the payroll deduction dictionary, one row per deduction.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Defines a deduction with its account, its limit, its exemptions and an employer match that has
// its own account, vendor and limit. The two limits are stored differently: Limit is a DECIMAL
// with a text LimitBase, MatchLimit a REAL with a one-byte MatchLimitBase, so code for one can't
// be applied unchanged to the other.
#define PRDED_FIELDS(X) \
  X(USHORT, DedNumber, 0, 0, 0) \
  X(STRING, Description, 25, 0, 0) \
  X(STRING, Abbreviation, 6, 0, 0) \
  X(STRING, DeductionCode, 2, 0, 0) \
  X(STRING, GLAccount, 12, 0, 0) \
  X(STRING, Type, 16, 0, 0) \
  X(DECIMAL, Limit, 15, 2, 0) \
  X(STRING, LimitBase, 10, 0, 0) \
  X(BYTE, ExemptFedTax, 0, 0, 0) \
  X(BYTE, ExemptSS, 0, 0, 0) \
  X(BYTE, ExemptMC, 0, 0, 0) \
  X(BYTE, ExemptFedUnemp, 0, 0, 0) \
  X(BYTE, ExemptStateTax, 0, 0, 0) \
  X(BYTE, ExemptStateUnemp, 0, 0, 0) \
  X(BYTE, ExemptWorkComp, 0, 0, 0) \
  X(BYTE, ExemptLiability, 0, 0, 0) \
  X(BYTE, ExemptLocalTax, 0, 0, 0) \
  X(BYTE, ExemptDisability, 0, 0, 0) \
  X(BYTE, CertPRAssessment, 0, 0, 0) \
  X(BYTE, DirectDeposit, 0, 0, 0) \
  X(BYTE, EmployerMatch, 0, 0, 0) \
  X(DECIMAL, MatchAmount, 15, 2, 0) \
  X(REAL, MatchLimit, 0, 0, 0) \
  X(BYTE, MatchLimitBase, 0, 0, 0) \
  X(STRING, MatchGLAccount, 12, 0, 0) \
  X(ULONG, VendorID, 0, 0, 0) \
  X(ULONG, MatchVendorID, 0, 0, 0)

// DedNumber is a USHORT, as is Deduction in PRDETAIL, so neither can hold a number above 65535.
#define PRDED_KEYS(K) \
  K(KeyDedNumber, "DedNumber", kUnique | kPrimary)
RT_DATA_FILE_H(PRDED, PRD, PRDED_FIELDS, PRDED_KEYS)

}  // namespace kesdata
