// The GLCGMEM declaration.
#include "platform/kesdata/files/glcgmem.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLCGMEM, GLCGM, "GLCGMem.tps", GLCGMEM_FIELDS, GLCGMEM_KEYS, "RecordID")

}  // namespace kesdata
