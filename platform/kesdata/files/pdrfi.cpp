// The PDRFI declaration and its keys.
#include "platform/kesdata/files/pdrfi.h"

namespace kesdata {

RT_DATA_FILE_CPP(PDRFI, PDR, "PDRFI.tps", PDRFI_FIELDS, PDRFI_KEYS, "RecordID")

}  // namespace kesdata
