// The GLBAL declaration.
#include "platform/kesdata/files/glbal.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLBAL, GLBAL, "GLBal.tps", GLBAL_FIELDS, GLBAL_KEYS, "RecordID")

}  // namespace kesdata
