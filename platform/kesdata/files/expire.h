// EXPIRE: an employee's expiring documents (licences, policies).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// The record is 80 bytes: ExpireDate starts at 76 and takes 4. The offsets noted beside the fields
// must be kept in step with their sizes.
#define EXPIRE_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0)       /* @0 */ \
  X(USHORT, EmployeeID, 0, 0, 0)    /* @4 */ \
  X(STRING, Document, 20, 0, 0)     /* @6 */ \
  X(STRING, PolicyNumber, 20, 0, 0) /* @26 */ \
  X(STRING, Carrier, 30, 0, 0)      /* @46 */ \
  X(DATE, ExpireDate, 0, 0, 0)      /* @76 */

// No key holds ExpireDate, so an employee's rows do not come back by date.
#define EXPIRE_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyEmployeeID, "EmployeeID", kDup)
RT_DATA_FILE_H(EXPIRE, EXP, EXPIRE_FIELDS, EXPIRE_KEYS)

}  // namespace kesdata
