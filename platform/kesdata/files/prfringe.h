// PRFRINGE: union fringes (the fringe-benefit dictionary). The account field stays at its byte offset
// (@offset); the others fill the filler before it or follow it.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRFRINGE_FIELDS(X) \
  X(ULONG, FringeID, 0, 0, 0)      /* @0 */ \
  X(STRING, Description, 20, 0, 0) /* @4 */ \
  X(BYTE, PaidToEmployee, 0, 0, 0) /* @24 */ \
  X(BYTE, Taxable, 0, 0, 0)        /* @25 */ \
  X(BYTE, WorkersComp, 0, 0, 0)    /* @26 */ \
  X(BYTE, DedNumber, 0, 0, 0)      /* @27 */ \
  X(STRING, Reserved0028, 2, 0, 0) /* @28 */ \
  X(STRING, Account, 12, 0, 0)     /* @30 */ \
  X(STRING, PaidBy, 8, 0, 0)       /* @42 */

#define PRFRINGE_KEYS(K) \
  K(KeyFringeID, "FringeID", kUnique | kPrimary)
RT_DATA_FILE_H(PRFRINGE, PRF, PRFRINGE_FIELDS, PRFRINGE_KEYS)

}  // namespace kesdata
