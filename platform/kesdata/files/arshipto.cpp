// The ARSHIPTO declaration and its keys.
#include "platform/kesdata/files/arshipto.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARSHIPTO, ARS, "ARShipTo.tps", ARSHIPTO_FIELDS, ARSHIPTO_KEYS, "RecordID")

}  // namespace kesdata
