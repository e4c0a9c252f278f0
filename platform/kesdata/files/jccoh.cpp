// The JCCOH declaration and its keys.
#include "platform/kesdata/files/jccoh.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCCOH, JCCOH, "JCCoh.tps", JCCOH_FIELDS, JCCOH_KEYS, "")

}  // namespace kesdata
