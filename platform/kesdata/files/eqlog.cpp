// The EQLOG declaration and its keys.
#include "platform/kesdata/files/eqlog.h"

namespace kesdata {

RT_DATA_FILE_CPP(EQLOG, EQL, "EQLog.tps", EQLOG_FIELDS, EQLOG_KEYS, "RecordID")

}  // namespace kesdata
