// The ARLIMITS declaration and its keys.
#include "platform/kesdata/files/arlimits.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARLIMITS, ARL, "ARLimits.tps", ARLIMITS_FIELDS, ARLIMITS_KEYS, "LimitID")

}  // namespace kesdata
