// PRTIMHD: time cards.
// Declared as far as this library reads it: the account fields that the account-number lengthening rewrites, and the
// employee (a USHORT at byte 0), the card's date and its identifier, the key (read by the file cabinet); each field
// at its byte offset (@offset), the rest as Reserved filler.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRTIMHD_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0) /* @0 */ \
  X(STRING, Reserved0002, 10, 0, 0) /* @2 */ \
  X(DATE, WeekEnding, 0, 0, 0) /* @12 */ \
  X(ULONG, TimesheetID, 0, 0, 0) /* @16 */ \
  X(STRING, Reserved0020, 19, 0, 0) /* @20 */ \
  X(STRING, Unnamed0039, 12, 0, 0) /* @39 */

#define PRTIMHD_KEYS(K) \
  K(KeyTimesheetID, "TimesheetID", kUnique | kPrimary) \
  K(KeyEmployeeID, "EmployeeID,WeekEnding", kDup)
RT_DATA_FILE_H(PRTIMHD, PRTH, PRTIMHD_FIELDS, PRTIMHD_KEYS)

}  // namespace kesdata
