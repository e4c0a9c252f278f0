// The PRTIMHD declaration.
#include "platform/kesdata/files/prtimhd.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRTIMHD, PRTH, "PRTimHd.tps", PRTIMHD_FIELDS, PRTIMHD_KEYS, "RecordID")

}  // namespace kesdata
