// The USERLOG declaration and its keys.
#include "platform/kesdata/files/userlog.h"

namespace kesdata {

RT_DATA_FILE_CPP(USERLOG, ULG, "UserLog.tps", USERLOG_FIELDS, USERLOG_KEYS, "RecordNo")

}  // namespace kesdata
