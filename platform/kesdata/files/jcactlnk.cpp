// The JCACTLNK declaration and its keys.
#include "platform/kesdata/files/jcactlnk.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCACTLNK, JCAL, "JCActLnk.tps", JCACTLNK_FIELDS, JCACTLNK_KEYS, "RecordID")

}  // namespace kesdata
