// The ARINVC declaration and its keys.
#include "platform/kesdata/files/arinvc.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARINVC, ARIC, "ARInvC.tps", ARINVC_FIELDS, ARINVC_KEYS, "RecordID")

}  // namespace kesdata
