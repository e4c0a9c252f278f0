// The GLLIMITS declaration and its keys.
#include "platform/kesdata/files/gllimits.h"

namespace kesdata {

KESDATA_FILE_CPP(GLLIMITS, GLL, "GLLimits.tps", GLLIMITS_FIELDS, "LimitID",
                 {"KeyLimitID", "LimitID", kUnique | kPrimary},
                 {"KeyReport", "Report,ReportTitle", kDup | kNoCase})

}  // namespace kesdata
