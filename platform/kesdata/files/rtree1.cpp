// The RTREE1 declaration and its keys.
#include "platform/kesdata/files/rtree1.h"

namespace kesdata {

RT_DATA_FILE_CPP(RTREE1, RT1, "RTree1.tps", RTREE1_FIELDS, RTREE1_KEYS, "ID")

}  // namespace kesdata
