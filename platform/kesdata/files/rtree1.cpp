// The RTREE1 declaration and its keys.
#include "platform/kesdata/files/rtree1.h"

namespace kesdata {

KESDATA_FILE_CPP(RTREE1, RT1, "RTree1.tps", RTREE1_FIELDS, "ID",
                 {"KeyID", "ID", kUnique | kPrimary})

}  // namespace kesdata
