// The GLTRANSB declaration.
#include "platform/kesdata/files/gltransb.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLTRANSB, GLTB, "GLTransB.tps", GLTRANS_FIELDS, GLTRANSB_KEYS, "RecordID")

}  // namespace kesdata
