// The ORQDET declaration and its keys.
#include "platform/kesdata/files/orqdet.h"

namespace kesdata {

RT_DATA_FILE_CPP(ORQDET, ORQD, "ORQDet.tps", ORQDET_FIELDS, ORQDET_KEYS, "RecordID")

}  // namespace kesdata
