// PREMPHST: an employee's history lines (wage changes and other events), with the change note.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PREMPHST_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0)       /* @0 */ \
  X(USHORT, EmployeeID, 0, 0, 0)    /* @4 */ \
  X(DATE, Date, 0, 0, 0)            /* @6 */ \
  X(STRING, Type, 20, 0, 0)         /* @10 */ \
  X(DECIMAL, NewWage, 15, 2, 0)     /* @30 */ \
  X(STRING, Description, 100, 0, 0) /* @38 */ \
  X(STRING, ChangeNote, 1000, 0, 0) /* @138 */

#define PREMPHST_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyEmployeeID, "EmployeeID,Date", kDup)
RT_DATA_FILE_H(PREMPHST, PREH, PREMPHST_FIELDS, PREMPHST_KEYS)

}  // namespace kesdata
