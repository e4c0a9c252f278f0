// The GLINTCO declaration.
#include "platform/kesdata/files/glintco.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLINTCO, GLIC, "GLIntCo.tps", GLINTCO_FIELDS, GLINTCO_KEYS, "RecordID")

}  // namespace kesdata
