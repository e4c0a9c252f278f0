// The POSTLOG declaration and its keys.
#include "platform/kesdata/files/postlog.h"

namespace kesdata {

RT_DATA_FILE_CPP(POSTLOG, PLG, "PostLog.tps", POSTLOG_FIELDS, POSTLOG_KEYS, "RecordID")

}  // namespace kesdata
