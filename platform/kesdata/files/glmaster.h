// GLMASTER: the chart of ledger accounts, one row per account.
#pragma once
#include "platform/kesdata/filedecl.h"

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

KESDATA_FILE_H(GLMASTER, GLM, GLMASTER_FIELDS)

}  // namespace kesdata
