// The RTREE4 declaration and its keys.
#include "platform/kesdata/files/rtree4.h"

namespace kesdata {

KESDATA_FILE_CPP(RTREE4, RT4, "RTree4.tps", RTREE4_FIELDS, "ID",
                 {"KeyID", "ID", kUnique | kPrimary},
                 {"KeyParentID", "ParentID", kDup})

}  // namespace kesdata
