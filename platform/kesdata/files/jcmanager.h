// JCMANAGER: the managers of the jobs, several rows per job, each an employee in a role.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Role holds "Project Manager" or "Superintendent"; EmployeeID is a PREMP employee number.
#define JCMANAGER_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(USHORT, EmployeeID, 0, 0, 0) \
  X(STRING, Role, 15, 0, 0)

#define JCMANAGER_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJobID, "JobID", kDup | kNoCase)
RT_DATA_FILE_H(JCMANAGER, JCM, JCMANAGER_FIELDS, JCMANAGER_KEYS)

}  // namespace kesdata
