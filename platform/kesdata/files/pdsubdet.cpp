// The PDSUBDET declaration and its keys.
#include "platform/kesdata/files/pdsubdet.h"

namespace kesdata {

RT_DATA_FILE_CPP(PDSUBDET, PDSD, "PDSubDet.tps", PDSUBDET_FIELDS, PDSUBDET_KEYS, "RecordID")

}  // namespace kesdata
