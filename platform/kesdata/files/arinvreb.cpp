// The ARINVREB declaration and its keys.
#include "platform/kesdata/files/arinvreb.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARINVREB, ARIRB, "ARInvReB.tps", ARINVREB_FIELDS, ARINVREB_KEYS, "RecordID")

}  // namespace kesdata
