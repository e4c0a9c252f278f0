// The GLMASTER declaration and its keys.
#include "platform/kesdata/files/glmaster.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLMASTER, GLM, "GLMaster.tps", GLMASTER_FIELDS, GLMASTER_KEYS, "")

}  // namespace kesdata
