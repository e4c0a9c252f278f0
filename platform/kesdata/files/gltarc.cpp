// The GLTARC declaration and its keys.
#include "platform/kesdata/files/gltarc.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLTARC, GLTA, "GLTArc.tps", GLTRANS_FIELDS, GLTARC_KEYS, "RecordID")

}  // namespace kesdata
