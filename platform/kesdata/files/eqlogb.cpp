// The EQLOGB declaration.
#include "platform/kesdata/files/eqlogb.h"

namespace kesdata {

RT_DATA_FILE_CPP(EQLOGB, EQLB, "EQLogB.tps", EQLOGB_FIELDS, EQLOGB_KEYS, "RecordID")

}  // namespace kesdata
