// The INASHD declaration.
#include "platform/kesdata/files/inashd.h"

namespace kesdata {

RT_DATA_FILE_CPP(INASHD, INAH, "INAsHd.tps", INASHD_FIELDS, INASHD_KEYS, "RecordID")

}  // namespace kesdata
