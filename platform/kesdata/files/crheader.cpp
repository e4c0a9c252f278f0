// The CRHEADER declaration: auto-numbered ReportID; titles are not unique.
#include "platform/kesdata/files/crheader.h"

namespace kesdata {

RT_DATA_FILE_CPP(CRHEADER, CRH, "CRHeader.tps", CRHEADER_FIELDS, CRHEADER_KEYS, "ReportID")

}  // namespace kesdata
