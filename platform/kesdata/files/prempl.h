// PREMPL: an employee's tax localities.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Ties an employee to each tax locality, with an additional amount per locality.
#define PREMPL_FIELDS(X) \
  X(USHORT, EmployeeID, 0, 0, 0)       /* @0 */ \
  X(STRING, LocalityID, 5, 0, 0)       /* @2 */ \
  X(DECIMAL, AdditionalLocal, 9, 2, 0) /* @7 */

// An employee may have several localities, but each LocalityID once.
#define PREMPL_KEYS(K) \
  K(KeyEmployeeLocality, "EmployeeID,LocalityID", kUnique | kPrimary) \
  K(KeyEmployeeID, "EmployeeID", kDup)
RT_DATA_FILE_H(PREMPL, PREL, PREMPL_FIELDS, PREMPL_KEYS)

}  // namespace kesdata
