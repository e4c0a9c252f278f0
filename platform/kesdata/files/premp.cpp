// The PREMP declaration and its keys.
#include "platform/kesdata/files/premp.h"

namespace kesdata {

RT_DATA_FILE_CPP(PREMP, PRE, "PREmp.tps", PREMP_FIELDS, PREMP_KEYS, "")

}  // namespace kesdata
