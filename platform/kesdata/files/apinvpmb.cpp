// The APINVPMB declaration.
#include "platform/kesdata/files/apinvpmb.h"

namespace kesdata {

RT_DATA_FILE_CPP(APINVPMB, APIPB, "APInvPmB.tps", APINVPMB_FIELDS, APINVPMB_KEYS, "RecordID")

}  // namespace kesdata
