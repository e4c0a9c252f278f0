// The RTREE4 declaration and its keys.
#include "platform/kesdata/files/rtree4.h"

namespace kesdata {

RT_DATA_FILE_CPP(RTREE4, RT4, "RTree4.tps", RTREE4_FIELDS, RTREE4_KEYS, "ID")

}  // namespace kesdata
