// The PRLIMITS declaration.
#include "platform/kesdata/files/prlimits.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRLIMITS, PRLIM, "PRLimits.tps", PRLIMITS_FIELDS, PRLIMITS_KEYS, "LimitID")

}  // namespace kesdata
