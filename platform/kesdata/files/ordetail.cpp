// The ORDETAIL declaration and its keys.
#include "platform/kesdata/files/ordetail.h"

namespace kesdata {

RT_DATA_FILE_CPP(ORDETAIL, ORD, "ORDetail.tps", ORDETAIL_FIELDS, ORDETAIL_KEYS, "RecordID")

}  // namespace kesdata
