// The APINV declaration and its keys.
#include "platform/kesdata/files/apinv.h"

namespace kesdata {

RT_DATA_FILE_CPP(APINV, API, "APInv.tps", APINV_FIELDS, APINV_KEYS, "InvoiceID")

}  // namespace kesdata
