// The PRFRINGE declaration.
#include "platform/kesdata/files/prfringe.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRFRINGE, PRF, "PRFringe.tps", PRFRINGE_FIELDS, PRFRINGE_KEYS, "FringeID")

}  // namespace kesdata
