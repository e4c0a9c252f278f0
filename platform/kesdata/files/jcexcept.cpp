// The JCEXCEPT declaration and its keys.
#include "platform/kesdata/files/jcexcept.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCEXCEPT, JCEX, "JCExcept.tps", JCEXCEPT_FIELDS, JCEXCEPT_KEYS, "RecordID")

}  // namespace kesdata
