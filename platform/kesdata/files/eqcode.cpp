// The EQCODE declaration and its keys.
#include "platform/kesdata/files/eqcode.h"

namespace kesdata {

RT_DATA_FILE_CPP(EQCODE, EQD, "EQCode.tps", EQCODE_FIELDS, EQCODE_KEYS, "")

}  // namespace kesdata
