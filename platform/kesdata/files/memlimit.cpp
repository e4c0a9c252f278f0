// The MEMLIMIT declaration and its keys.
#include "platform/kesdata/files/memlimit.h"

namespace kesdata {

RT_DATA_FILE_CPP(MEMLIMIT, ML, "MemLimit.tps", MEMLIMIT_FIELDS, MEMLIMIT_KEYS, "RecordID")

}  // namespace kesdata
