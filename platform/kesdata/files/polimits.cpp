// The POLIMITS declaration and its keys.
#include "platform/kesdata/files/polimits.h"

namespace kesdata {

RT_DATA_FILE_CPP(POLIMITS, POL, "POLimits.tps", POLIMITS_FIELDS, POLIMITS_KEYS, "LimitID")

}  // namespace kesdata
