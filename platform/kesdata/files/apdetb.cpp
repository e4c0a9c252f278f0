// The APDETB declaration.
#include "platform/kesdata/files/apdetb.h"

namespace kesdata {

RT_DATA_FILE_CPP(APDETB, APDB, "APDetB.tps", APDETB_FIELDS, APDETB_KEYS, "RecordID")

}  // namespace kesdata
