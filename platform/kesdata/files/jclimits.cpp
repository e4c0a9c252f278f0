// The JCLIMITS declaration and its keys.
#include "platform/kesdata/files/jclimits.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCLIMITS, JCL, "JCLimits.tps", JCLIMITS_FIELDS, JCLIMITS_KEYS, "LimitID")

}  // namespace kesdata
