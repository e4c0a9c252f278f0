// The JCCOD declaration and its keys.
#include "platform/kesdata/files/jccod.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCCOD, JCCOD, "JCCod.tps", JCCOD_FIELDS, JCCOD_KEYS, "")

}  // namespace kesdata
