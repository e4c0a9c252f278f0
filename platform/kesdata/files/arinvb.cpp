// The ARINVB declaration and its keys.
#include "platform/kesdata/files/arinvb.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARINVB, ARIB, "ARInvB.tps", ARINVB_FIELDS, ARINVB_KEYS, "InvoiceID")

}  // namespace kesdata
