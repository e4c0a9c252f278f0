// GLBANK: bank accounts.
// Declared as far as the account-number lengthening and the direct-deposit settings read it: the
// checking account it describes at its byte offset (found by KeyAccount), after the record's identifier.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLBANK_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0004, 1, 0, 0) /* @4 */ \
  X(STRING, AccountNumber, 12, 0, 0) /* @5 */

#define GLBANK_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyAccount, "AccountNumber", kDup)
RT_DATA_FILE_H(GLBANK, GLBK, GLBANK_FIELDS, GLBANK_KEYS)

}  // namespace kesdata
