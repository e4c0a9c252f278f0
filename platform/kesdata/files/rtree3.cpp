// The RTREE3 declaration and its keys.
#include "platform/kesdata/files/rtree3.h"

namespace kesdata {

RT_DATA_FILE_CPP(RTREE3, RT3, "RTree3.tps", RTREE3_FIELDS, RTREE3_KEYS, "ID")

}  // namespace kesdata
