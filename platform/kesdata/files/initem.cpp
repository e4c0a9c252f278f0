// The INITEM declaration and its key.
#include "platform/kesdata/files/initem.h"

namespace kesdata {

RT_DATA_FILE_CPP(INITEM, INI, "INItem.tps", INITEM_FIELDS, INITEM_KEYS, "")

}  // namespace kesdata
