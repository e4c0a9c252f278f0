// The GLGRPMEM declaration.
#include "platform/kesdata/files/glgrpmem.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLGRPMEM, GLGM, "GLGrpMem.tps", GLGRPMEM_FIELDS, GLGRPMEM_KEYS, "RecordID")

}  // namespace kesdata
