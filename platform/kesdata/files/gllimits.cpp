// The GLLIMITS declaration and its keys.
#include "platform/kesdata/files/gllimits.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLLIMITS, GLL, "GLLimits.tps", GLLIMITS_FIELDS, GLLIMITS_KEYS, "LimitID")

}  // namespace kesdata
