// GLLOAN: loans.
// Declared as far as the account-number lengthening reads it: its account fields at their byte offsets,
// the rest of the record as Reserved filler up to the last of them, after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLLOAN_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 441, 0, 0) /* @4 */ \
  X(STRING, Unnamed0445, 12, 0, 0) /* @445 */ \
  X(STRING, Unnamed0457, 12, 0, 0) /* @457 */ \
  X(STRING, Reserved0469, 19, 0, 0) /* @469 */ \
  X(STRING, Unnamed0488, 10, 0, 0) /* @488 */

#define GLLOAN_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary)
RT_DATA_FILE_H(GLLOAN, GLLN, GLLOAN_FIELDS, GLLOAN_KEYS)

}  // namespace kesdata
