// GLSTMT: the financial statement designs, each with the line items its financial-overview categories
// read (OverviewGroup, 25 of them).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLSTMT_FIELDS(X) \
  X(USHORT, StatementID, 0, 0, 0) \
  X(STRING, Description, 50, 0, 0) \
  X(BYTE, MultiCompany, 0, 0, 0) \
  X(USHORT, OverviewGroup, 0, 0, 25) \
  X(STRING, UserID, 3, 0, 0)

#define GLSTMT_KEYS(K) \
  K(KeyStatementID, "StatementID", kUnique | kPrimary)
RT_DATA_FILE_H(GLSTMT, GLS, GLSTMT_FIELDS, GLSTMT_KEYS)

}  // namespace kesdata
