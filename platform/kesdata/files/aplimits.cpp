// The APLIMITS declaration and its keys.
#include "platform/kesdata/files/aplimits.h"

namespace kesdata {

RT_DATA_FILE_CPP(APLIMITS, APL, "APLimits.tps", APLIMITS_FIELDS, APLIMITS_KEYS, "LimitID")

}  // namespace kesdata
