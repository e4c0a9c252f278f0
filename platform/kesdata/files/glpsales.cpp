// The GLPSALES declaration.
#include "platform/kesdata/files/glpsales.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLPSALES, GLPS, "GLPSales.tps", GLPSALES_FIELDS, GLPSALES_KEYS, "RecordID")

}  // namespace kesdata
