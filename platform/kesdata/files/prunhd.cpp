// The PRUNHD declaration and its keys.
#include "platform/kesdata/files/prunhd.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRUNHD, PRUH, "PRUnHd.tps", PRUNHD_FIELDS, PRUNHD_KEYS, "")

}  // namespace kesdata
