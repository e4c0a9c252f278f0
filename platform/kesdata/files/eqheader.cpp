// The EQHEADER declaration and its keys.
#include "platform/kesdata/files/eqheader.h"

namespace kesdata {

RT_DATA_FILE_CPP(EQHEADER, EQH, "EQHeader.tps", EQHEADER_FIELDS, EQHEADER_KEYS, "")

}  // namespace kesdata
