// The GLTRANS declaration and its keys.
#include "platform/kesdata/files/gltrans.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLTRANS, GLT, "GLTrans.tps", GLTRANS_FIELDS, GLTRANS_KEYS, "RecordID")

}  // namespace kesdata
