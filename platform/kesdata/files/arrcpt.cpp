// The ARRCPT declaration and its keys.
#include "platform/kesdata/files/arrcpt.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARRCPT, ARR, "ARRcpt.tps", ARRCPT_FIELDS, ARRCPT_KEYS, "ReceiptNumber")

}  // namespace kesdata
