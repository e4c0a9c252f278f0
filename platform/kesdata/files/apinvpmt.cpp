// The APINVPMT declaration.
#include "platform/kesdata/files/apinvpmt.h"

namespace kesdata {

RT_DATA_FILE_CPP(APINVPMT, APIP, "APInvPmt.tps", APINVPMT_FIELDS, APINVPMT_KEYS, "RecordID")

}  // namespace kesdata
