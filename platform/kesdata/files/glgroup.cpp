// The GLGROUP declaration.
#include "platform/kesdata/files/glgroup.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLGROUP, GLG, "GLGroup.tps", GLGROUP_FIELDS, GLGROUP_KEYS, "RecordID")

}  // namespace kesdata
