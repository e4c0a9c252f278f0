// The PODETAIL declaration.
#include "platform/kesdata/files/podetail.h"

namespace kesdata {

RT_DATA_FILE_CPP(PODETAIL, POD, "PODetail.tps", PODETAIL_FIELDS, PODETAIL_KEYS, "RecordID")

}  // namespace kesdata
