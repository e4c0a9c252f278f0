// The CMACT declaration and its keys.
#include "platform/kesdata/files/cmact.h"

namespace kesdata {

RT_DATA_FILE_CPP(CMACT, CMA, "CMAct.tps", CMACT_FIELDS, CMACT_KEYS, "RecordID")

}  // namespace kesdata
