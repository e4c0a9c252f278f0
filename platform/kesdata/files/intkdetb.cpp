// The INTKDETB declaration.
#include "platform/kesdata/files/intkdetb.h"

namespace kesdata {

RT_DATA_FILE_CPP(INTKDETB, INTKB, "INTkDetB.tps", INTKDET_FIELDS, INTKDETB_KEYS, "RecordID")

}  // namespace kesdata
