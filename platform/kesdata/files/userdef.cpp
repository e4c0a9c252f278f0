// The USERDEF declaration and its keys.
#include "platform/kesdata/files/userdef.h"

namespace kesdata {

RT_DATA_FILE_CPP(USERDEF, USD, "UserDef.tps", USERDEF_FIELDS, USERDEF_KEYS, "")

}  // namespace kesdata
