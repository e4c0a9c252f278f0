// The INLOC declaration.
#include "platform/kesdata/files/inloc.h"

namespace kesdata {

RT_DATA_FILE_CPP(INLOC, INL, "INLoc.tps", INLOC_FIELDS, INLOC_KEYS, "RecordID")

}  // namespace kesdata
