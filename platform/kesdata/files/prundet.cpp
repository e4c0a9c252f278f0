// The PRUNDET declaration and its keys.
#include "platform/kesdata/files/prundet.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRUNDET, PRUD, "PRUnDet.tps", PRUNDET_FIELDS, PRUNDET_KEYS, "RecordID")

}  // namespace kesdata
