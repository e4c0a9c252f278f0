// The INMASTER declaration and its keys.
#include "platform/kesdata/files/inmaster.h"

namespace kesdata {

RT_DATA_FILE_CPP(INMASTER, INM, "INMaster.tps", INMASTER_FIELDS, INMASTER_KEYS, "")

}  // namespace kesdata
