// The ORQHEAD declaration and its keys.
#include "platform/kesdata/files/orqhead.h"

namespace kesdata {

RT_DATA_FILE_CPP(ORQHEAD, ORQH, "ORQHead.tps", ORQHEAD_FIELDS, ORQHEAD_KEYS, "QuoteID")

}  // namespace kesdata
