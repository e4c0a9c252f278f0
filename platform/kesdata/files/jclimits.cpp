// The JCLIMITS declaration and its keys.
#include "platform/kesdata/files/jclimits.h"

namespace kesdata {

KESDATA_FILE_CPP(JCLIMITS, JCL, "JCLimits.tps", JCLIMITS_FIELDS, "LimitID",
                 {"KeyLimitID", "LimitID", kUnique | kPrimary},
                 {"KeyReport", "Report,ReportTitle", kDup | kNoCase})

}  // namespace kesdata
