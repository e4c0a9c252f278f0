// The ARRNOLD declaration.
#include "platform/kesdata/files/arrnold.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARRNOLD, ARRO, "ARRnOld.tps", ARRNOLD_FIELDS, ARRNOLD_KEYS, "RecordID")

}  // namespace kesdata
