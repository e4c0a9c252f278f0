// The GLMASTER declaration and its keys.
#include "platform/kesdata/files/glmaster.h"

namespace kesdata {

KESDATA_FILE_CPP(GLMASTER, GLM, "GLMaster.tps", GLMASTER_FIELDS, "",
                 {"KeyAccount", "AccountNumber", kUnique | kPrimary},
                 {"KeyDescription", "Description", kDup | kNoCase})

}  // namespace kesdata
