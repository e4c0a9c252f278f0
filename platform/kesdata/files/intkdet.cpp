// The INTKDET declaration.
#include "platform/kesdata/files/intkdet.h"

namespace kesdata {

RT_DATA_FILE_CPP(INTKDET, INTD, "INTkDet.tps", INTKDET_FIELDS, INTKDET_KEYS, "RecordID")

}  // namespace kesdata
