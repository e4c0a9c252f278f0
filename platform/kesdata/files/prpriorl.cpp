// The PRPRIORL declaration and its keys.
#include "platform/kesdata/files/prpriorl.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRPRIORL, PRPL, "PRPriorL.tps", PRPRIORL_FIELDS, PRPRIORL_KEYS, "")

}  // namespace kesdata
