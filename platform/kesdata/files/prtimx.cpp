// The PRTIMX declaration.
#include "platform/kesdata/files/prtimx.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRTIMX, PRTX, "PRTimx.tps", PRTIMX_FIELDS, PRTIMX_KEYS, "RecordID")

}  // namespace kesdata
