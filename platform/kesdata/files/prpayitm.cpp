// The PRPAYITM declaration.
#include "platform/kesdata/files/prpayitm.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRPAYITM, PRPI, "PRPayItm.tps", PRPAYITM_FIELDS, PRPAYITM_KEYS, "RecordID")

}  // namespace kesdata
