// The GLCGROUP declaration.
#include "platform/kesdata/files/glcgroup.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLCGROUP, GLCG, "GLCGroup.tps", GLCGROUP_FIELDS, GLCGROUP_KEYS, "RecordID")

}  // namespace kesdata
