// The EXPIRE declaration and its keys.
#include "platform/kesdata/files/expire.h"

namespace kesdata {

RT_DATA_FILE_CPP(EXPIRE, EXP, "Expire.tps", EXPIRE_FIELDS, EXPIRE_KEYS, "RecordID")

}  // namespace kesdata
