// PREMPS: an employee's tax states.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Ties an employee to each tax state, with the tax table and additional amount used there.
#define PREMPS_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0)       /* @0 */ \
  X(STRING, StateID, 2, 0, 0)          /* @2 */ \
  X(USHORT, TaxTable, 0, 0, 0)         /* @4 */ \
  X(DECIMAL, AdditionalState, 9, 2, 0) /* @6 */

// An employee may have several states, but each StateID once.
#define PREMPS_KEYS(K) \
  K(KeyEmployeeState, "EmployeeID,StateID", kUnique | kPrimary) \
  K(KeyEmployeeID, "EmployeeID", kDup)
RT_DATA_FILE_H(PREMPS, PRES, PREMPS_FIELDS, PREMPS_KEYS)

}  // namespace kesdata
