// The INTICKB declaration.
#include "platform/kesdata/files/intickb.h"

namespace kesdata {

RT_DATA_FILE_CPP(INTICKB, INTB, "INTickB.tps", INTICKET_FIELDS, INTICKB_KEYS, "RecordID")

}  // namespace kesdata
