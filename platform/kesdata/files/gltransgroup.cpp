// The GLTRANSGROUP declaration.
#include "platform/kesdata/files/gltransgroup.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLTRANSGROUP, GLTG, "GLTransGroup.tps", GLTRANSGROUP_FIELDS, GLTRANSGROUP_KEYS, "RecordID")

}  // namespace kesdata
