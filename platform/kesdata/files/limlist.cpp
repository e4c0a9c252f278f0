// The LIMLIST declaration and its keys.
#include "platform/kesdata/files/limlist.h"

namespace kesdata {

RT_DATA_FILE_CPP(LIMLIST, LL, "LimList.tps", LIMLIST_FIELDS, LIMLIST_KEYS, "RecordID")

}  // namespace kesdata
