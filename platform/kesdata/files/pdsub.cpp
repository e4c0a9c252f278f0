// The PDSUB declaration and its keys.
#include "platform/kesdata/files/pdsub.h"

namespace kesdata {

RT_DATA_FILE_CPP(PDSUB, PDS, "PDSub.tps", PDSUB_FIELDS, PDSUB_KEYS, "SubID")

}  // namespace kesdata
