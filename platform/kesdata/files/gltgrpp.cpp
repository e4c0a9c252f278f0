// The GLTGRPP declaration.
#include "platform/kesdata/files/gltgrpp.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLTGRPP, GLTP, "GLTGrpP.tps", GLTGRPP_FIELDS, GLTGRPP_KEYS, "RecordID")

}  // namespace kesdata
