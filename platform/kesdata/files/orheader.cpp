// The ORHEADER declaration and its keys.
#include "platform/kesdata/files/orheader.h"

namespace kesdata {

RT_DATA_FILE_CPP(ORHEADER, ORH, "ORHeader.tps", ORHEADER_FIELDS, ORHEADER_KEYS, "OrderID")

}  // namespace kesdata
