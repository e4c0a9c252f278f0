// The PRDETAIL declaration.
#include "platform/kesdata/files/prdetail.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRDETAIL, PRDET, "PRDetail.tps", PRDETAIL_FIELDS, PRDETAIL_KEYS, "DetailID")

}  // namespace kesdata
