// The GLCMASTER declaration.
#include "platform/kesdata/files/glcmaster.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLCMASTER, GLCM, "GLCMaster.tps", GLCMASTER_FIELDS, GLCMASTER_KEYS, "RecordID")

}  // namespace kesdata
