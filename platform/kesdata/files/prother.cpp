// The PROTHER declaration.
#include "platform/kesdata/files/prother.h"

namespace kesdata {

RT_DATA_FILE_CPP(PROTHER, PRO, "PROther.tps", PROTHER_FIELDS, PROTHER_KEYS, "RecordID")

}  // namespace kesdata
