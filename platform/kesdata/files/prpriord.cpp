// The PRPRIORD declaration and its keys.
#include "platform/kesdata/files/prpriord.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRPRIORD, PRPD, "PRPriorD.tps", PRPRIORD_FIELDS, PRPRIORD_KEYS, "")

}  // namespace kesdata
