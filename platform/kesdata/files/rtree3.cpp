// The RTREE3 declaration and its keys.
#include "platform/kesdata/files/rtree3.h"

namespace kesdata {

KESDATA_FILE_CPP(RTREE3, RT3, "RTree3.tps", RTREE3_FIELDS, "ID",
                 {"KeyID", "ID", kUnique | kPrimary},
                 {"KeyParentID", "ParentID", kDup})

}  // namespace kesdata
