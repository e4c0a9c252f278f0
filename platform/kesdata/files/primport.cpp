// The PRIMPORT declaration and its keys.
#include "platform/kesdata/files/primport.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRIMPORT, PRIM, "PRImport.tps", PRIMPORT_FIELDS, PRIMPORT_KEYS, "RecordID")

}  // namespace kesdata
