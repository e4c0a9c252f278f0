// The GLRECDET declaration.
#include "platform/kesdata/files/glrecdet.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLRECDET, GLRD, "GLRecDet.tps", GLRECDET_FIELDS, GLRECDET_KEYS, "RecordID")

}  // namespace kesdata
