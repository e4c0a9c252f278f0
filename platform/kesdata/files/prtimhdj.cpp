// The PRTIMHDJ declaration and its keys.
#include "platform/kesdata/files/prtimhdj.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRTIMHDJ, PRTHJ, "PRTimHdJ.tps", PRTIMHDJ_FIELDS, PRTIMHDJ_KEYS, "RecordID")

}  // namespace kesdata
