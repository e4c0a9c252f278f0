// The GLSUBACT declaration.
#include "platform/kesdata/files/glsubact.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLSUBACT, GLSA, "GLSubAct.tps", GLSUBACT_FIELDS, GLSUBACT_KEYS, "RecordID")

}  // namespace kesdata
