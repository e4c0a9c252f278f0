// The PREMPS declaration and its keys.
#include "platform/kesdata/files/premps.h"

namespace kesdata {

RT_DATA_FILE_CPP(PREMPS, PRES, "PREmpS.tps", PREMPS_FIELDS, PREMPS_KEYS, "")

}  // namespace kesdata
