// The PREMP declaration and its keys.
#include "platform/kesdata/files/premp.h"

namespace kesdata {

KESDATA_FILE_CPP(PREMP, PRE, "PREmp.tps", PREMP_FIELDS, "",
                 {"KeyEmployeeID", "EmployeeID", kUnique | kPrimary},
                 {"KeyEmployeeName", "LastName,FirstName", kDup | kNoCase})

}  // namespace kesdata
