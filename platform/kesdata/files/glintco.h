// GLINTCO: inter-company accounts, of several companies.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLINTCO_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, CompanyCode, 5, 0, 0) /* @4 */ \
  X(STRING, Unnamed0009, 12, 0, 0) /* @9 */

#define GLINTCO_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(GLINTCO, GLIC, GLINTCO_FIELDS, GLINTCO_KEYS)

}  // namespace kesdata
