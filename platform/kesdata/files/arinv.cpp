// The ARINV declaration and its keys.
#include "platform/kesdata/files/arinv.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARINV, ARI, "ARInv.tps", ARINV_FIELDS, ARINV_KEYS, "InvoiceID")

}  // namespace kesdata
