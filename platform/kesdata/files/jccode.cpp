// The JCCODE declaration and its keys.
#include "platform/kesdata/files/jccode.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCCODE, JCD, "JCCode.tps", JCCODE_FIELDS, JCCODE_KEYS, "")

}  // namespace kesdata
