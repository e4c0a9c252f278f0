// The RTREE2 declaration and its keys.
#include "platform/kesdata/files/rtree2.h"

namespace kesdata {

RT_DATA_FILE_CPP(RTREE2, RT2, "RTree2.tps", RTREE2_FIELDS, RTREE2_KEYS, "ID")

}  // namespace kesdata
