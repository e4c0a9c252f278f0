// The JCCOST declaration and its keys.
#include "platform/kesdata/files/jccost.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCCOST, JCC, "JCCost.tps", JCCOST_FIELDS, JCCOST_KEYS, "")

}  // namespace kesdata
