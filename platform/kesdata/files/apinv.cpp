// The APINV declaration.
#include "platform/kesdata/files/apinv.h"

namespace kesdata {

RT_DATA_FILE_CPP(APINV, API, "APInv.tps", APINV_FIELDS, APINV_KEYS, "RecordID")

}  // namespace kesdata
