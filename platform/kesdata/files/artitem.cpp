// The ARTITEM declaration and its keys. Codes name items by ID alone, so the ID is unique.
#include "platform/kesdata/files/artitem.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARTITEM, ARTI, "ARTItem.tps", ARTITEM_FIELDS, ARTITEM_KEYS, "RecordID")

}  // namespace kesdata
