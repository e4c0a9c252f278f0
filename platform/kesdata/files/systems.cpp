// The SYSTEMS declaration: one options record, identified by its auto-numbered RecordNo.
#include "platform/kesdata/files/systems.h"

namespace kesdata {

KESDATA_FILE_CPP(SYSTEMS, SYS, "Systems.tps", SYSTEMS_FIELDS, "RecordNo",
                 {"KeyRecordNo", "RecordNo", kUnique | kPrimary})

}  // namespace kesdata
