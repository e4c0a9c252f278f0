// The JCWAGE declaration and its keys.
#include "platform/kesdata/files/jcwage.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCWAGE, JCW, "JCWage.tps", JCWAGE_FIELDS, JCWAGE_KEYS, "RecordID")

}  // namespace kesdata
