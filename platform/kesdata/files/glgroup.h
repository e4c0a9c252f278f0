// GLGROUP: the line items of the financial statement designs.
// The line item's identity, design, place and department in the bytes after the record's identifier, and
// the account field at its byte offset (the account-number lengthening reads it), with Reserved filler
// between them.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

#define GLGROUP_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(USHORT, GroupID, 0, 0, 0) /* @4 */ \
  X(USHORT, StatementID, 0, 0, 0) /* @6 the design the line item belongs to */ \
  X(USHORT, SortID, 0, 0, 0) /* @8 */ \
  X(STRING, Description, 40, 0, 0) /* @10 */ \
  X(STRING, DepartmentID, 5, 0, 0) /* @50 */ \
  X(STRING, Reserved0055, 35, 0, 0) /* @55 */ \
  X(STRING, Unnamed0090, 12, 0, 0) /* @90 */

#define GLGROUP_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyGroupID, "GroupID", kDup) \
  K(KeySortID, "SortID", kDup) \
  K(KeyStatementID, "StatementID", kDup)
RT_DATA_FILE_H(GLGROUP, GLG, GLGROUP_FIELDS, GLGROUP_KEYS)

}  // namespace kesdata
