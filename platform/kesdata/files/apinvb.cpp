// The APINVB declaration and its keys.
#include "platform/kesdata/files/apinvb.h"

namespace kesdata {

RT_DATA_FILE_CPP(APINVB, APIB, "APInvB.tps", APINVB_FIELDS, APINVB_KEYS, "InvoiceID")

}  // namespace kesdata
