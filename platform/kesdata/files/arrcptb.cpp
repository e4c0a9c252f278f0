// The ARRCPTB declaration and its keys.
#include "platform/kesdata/files/arrcptb.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARRCPTB, ARRB, "ARRcptB.tps", ARRCPTB_FIELDS, ARRCPTB_KEYS, "ReceiptNumber")

}  // namespace kesdata
