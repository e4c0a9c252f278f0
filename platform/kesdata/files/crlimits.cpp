// The CRLIMITS declaration: auto-numbered LimitID. KeyReportID holds only the view's ID; a view's
// elements come back in the order they were added, as a duplicate key keeps record order.
#include "platform/kesdata/files/crlimits.h"

namespace kesdata {

RT_DATA_FILE_CPP(CRLIMITS, CRL, "CRLimits.tps", CRLIMITS_FIELDS, CRLIMITS_KEYS, "LimitID")

}  // namespace kesdata
