// The PRPRIORS declaration and its keys.
#include "platform/kesdata/files/prpriors.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRPRIORS, PRPS, "PRPriorS.tps", PRPRIORS_FIELDS, PRPRIORS_KEYS, "")

}  // namespace kesdata
