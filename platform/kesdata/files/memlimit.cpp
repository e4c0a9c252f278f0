// The MEMLIMIT declaration and its keys.
#include "platform/kesdata/files/memlimit.h"

namespace kesdata {

KESDATA_FILE_CPP(MEMLIMIT, ML, "MemLimit.tps", MEMLIMIT_FIELDS, "RecordID",
                 {"KeyRecordID", "RecordID", kUnique | kPrimary},
                 {"KeyUserID", "UserID", kDup})

}  // namespace kesdata
