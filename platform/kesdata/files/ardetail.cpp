// The ARDETAIL declaration.
#include "platform/kesdata/files/ardetail.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARDETAIL, ARD, "ARDetail.tps", ARDETAIL_FIELDS, ARDETAIL_KEYS, "RecordID")

}  // namespace kesdata
