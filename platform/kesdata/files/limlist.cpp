// The LIMLIST declaration and its keys.
#include "platform/kesdata/files/limlist.h"

namespace kesdata {

KESDATA_FILE_CPP(LIMLIST, LL, "LimList.tps", LIMLIST_FIELDS, "RecordID",
                 {"KeyRecordID", "RecordID", kUnique | kPrimary},
                 {"KeyLimit", "LimitFile,LimitID,LimitType,StringValue,NumericValue", kDup | kNoCase})

}  // namespace kesdata
