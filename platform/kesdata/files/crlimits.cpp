// The CRLIMITS declaration: auto-numbered LimitID. KeyReportID holds only the view's ID; a view's
// elements come back in the order they were added, as a duplicate key keeps record order.
#include "platform/kesdata/files/crlimits.h"

namespace kesdata {

KESDATA_FILE_CPP(CRLIMITS, CRL, "CRLimits.tps", CRLIMITS_FIELDS, "LimitID",
                 {"KeyLimitID", "LimitID", kUnique | kPrimary},
                 {"KeyReportID", "ReportID", kDup})

}  // namespace kesdata
