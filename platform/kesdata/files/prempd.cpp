// The PREMPD declaration and its keys.
#include "platform/kesdata/files/prempd.h"

namespace kesdata {

RT_DATA_FILE_CPP(PREMPD, PRED, "PREmpD.tps", PREMPD_FIELDS, PREMPD_KEYS, "")

}  // namespace kesdata
