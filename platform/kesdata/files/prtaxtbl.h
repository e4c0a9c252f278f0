// PRTAXTBL: the withholding tax tables, by state ("US" for the federal ones).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRTAXTBL_FIELDS(X) \
  X(BYTE, TableNumber, 0, 0, 0) /* @0 */ \
  X(STRING, StateID, 2, 0, 0)   /* @1 */ \
  X(STRING, Name, 30, 0, 0)     /* @3 */

#define PRTAXTBL_KEYS(K) \
  K(KeyStateID, "StateID,TableNumber", kUnique | kPrimary)
RT_DATA_FILE_H(PRTAXTBL, PRTT, PRTAXTBL_FIELDS, PRTAXTBL_KEYS)

}  // namespace kesdata
