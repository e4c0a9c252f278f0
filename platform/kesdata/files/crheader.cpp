// The CRHEADER declaration: auto-numbered ReportID; titles are not unique.
#include "platform/kesdata/files/crheader.h"

namespace kesdata {

KESDATA_FILE_CPP(CRHEADER, CRH, "CRHeader.tps", CRHEADER_FIELDS, "ReportID",
                 {"KeyReportID", "ReportID", kUnique | kPrimary},
                 {"KeyReportTitle", "ReportTitle", kDup | kNoCase})

}  // namespace kesdata
