// PRDETAIL: payroll check lines.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRDETAIL_FIELDS(X) \
  X(ULONG, DetailID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 96, 0, 0) /* @4 */ \
  X(STRING, GLAccount, 12, 0, 0) /* @100 */ \
  X(STRING, Reserved0112, 510, 0, 0) /* @112 */ \
  X(STRING, Unnamed0622, 10, 0, 0) /* @622 */

#define PRDETAIL_KEYS(K) \
  K(KeyDetailID, "DetailID", kUnique | kPrimary)
RT_DATA_FILE_H(PRDETAIL, PRDET, PRDETAIL_FIELDS, PRDETAIL_KEYS)

}  // namespace kesdata
