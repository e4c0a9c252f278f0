// The ARDETB declaration.
#include "platform/kesdata/files/ardetb.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARDETB, ARDB, "ARDetB.tps", ARDETB_FIELDS, ARDETB_KEYS, "RecordID")

}  // namespace kesdata
