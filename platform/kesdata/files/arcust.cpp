// The ARCUST declaration and its keys.
#include "platform/kesdata/files/arcust.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARCUST, ARC, "ARCust.tps", ARCUST_FIELDS, ARCUST_KEYS, "")

}  // namespace kesdata
