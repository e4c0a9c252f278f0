// PRTIMHD: time cards: the employee (a USHORT at byte 0), the batch, the card's date and its identifier,
// and the account that the account-number lengthening rewrites; each field at its byte offset (@offset).
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define PRTIMHD_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0)    /* @0 */ \
  X(STRING, BatchID, 10, 0, 0)      /* @2 */ \
  X(DATE, WeekEnding, 0, 0, 0)      /* @12 */ \
  X(ULONG, TimesheetID, 0, 0, 0)    /* @16 */ \
  X(STRING, Reserved0020, 19, 0, 0) /* @20 */ \
  X(STRING, Unnamed0039, 12, 0, 0)  /* @39 */

#define PRTIMHD_KEYS(K) \
  K(KeyTimesheetID, "TimesheetID", kUnique | kPrimary) \
  K(KeyEmployeeID, "EmployeeID,WeekEnding", kDup) \
  K(KeyBatchEmployee, "BatchID,EmployeeID", kDup)
RT_DATA_FILE_H(PRTIMHD, PRTH, PRTIMHD_FIELDS, PRTIMHD_KEYS)

}  // namespace kesdata
