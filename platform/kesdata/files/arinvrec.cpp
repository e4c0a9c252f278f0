// The ARINVREC declaration and its keys.
#include "platform/kesdata/files/arinvrec.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARINVREC, ARIRC, "ARInvRec.tps", ARINVREC_FIELDS, ARINVREC_KEYS, "RecordID")

}  // namespace kesdata
