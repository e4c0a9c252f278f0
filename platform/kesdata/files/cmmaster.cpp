// The CMMASTER declaration and its keys.
#include "platform/kesdata/files/cmmaster.h"

namespace kesdata {

RT_DATA_FILE_CPP(CMMASTER, CMM, "CMMaster.tps", CMMASTER_FIELDS, CMMASTER_KEYS, "RecordID")

}  // namespace kesdata
