// GLMASTER: the chart of ledger accounts, one row per account.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLMASTER_FIELDS(X) \
  X(STRING, AccountNumber, 12, 0, 0) \
  X(STRING, Description, 40, 0, 0) \
  X(STRING, DebitCredit, 1, 0, 0) \
  X(DECIMAL, BeginningBalance, 15, 2, 0) \
  X(STRING, AccountType, 1, 0, 0) \
  X(BYTE, CashAccount, 0, 0, 0) \
  X(BYTE, CheckingAccount, 0, 0, 0) \
  X(BYTE, Active, 0, 0, 0)

#define GLMASTER_KEYS(K) \
  K(KeyAccount, "AccountNumber", kUnique | kPrimary) \
  K(KeyDescription, "Description", kDup | kNoCase)
RT_DATA_FILE_H(GLMASTER, GLM, GLMASTER_FIELDS, GLMASTER_KEYS)

}  // namespace kesdata
