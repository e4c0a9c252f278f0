// The USERDEF declaration and its keys.
#include "platform/kesdata/files/userdef.h"

namespace kesdata {

KESDATA_FILE_CPP(USERDEF, USD, "UserDef.tps", USERDEF_FIELDS, "",
                 {"KeyFile", "File", kUnique | kPrimary | kNoCase})

}  // namespace kesdata
