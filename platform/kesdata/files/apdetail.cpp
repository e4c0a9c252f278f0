// The APDETAIL declaration.
#include "platform/kesdata/files/apdetail.h"

namespace kesdata {

RT_DATA_FILE_CPP(APDETAIL, APD, "APDetail.tps", APDETAIL_FIELDS, APDETAIL_KEYS, "RecordID")

}  // namespace kesdata
