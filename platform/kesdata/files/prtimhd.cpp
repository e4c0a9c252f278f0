// The PRTIMHD declaration and its keys.
#include "platform/kesdata/files/prtimhd.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRTIMHD, PRTH, "PRTimHd.tps", PRTIMHD_FIELDS, PRTIMHD_KEYS, "TimesheetID")

}  // namespace kesdata
