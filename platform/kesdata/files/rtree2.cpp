// The RTREE2 declaration and its keys.
#include "platform/kesdata/files/rtree2.h"

namespace kesdata {

KESDATA_FILE_CPP(RTREE2, RT2, "RTree2.tps", RTREE2_FIELDS, "ID",
                 {"KeyID", "ID", kUnique | kPrimary},
                 {"KeyParentID", "ParentID", kDup})

}  // namespace kesdata
