// The PREMPL declaration and its keys.
#include "platform/kesdata/files/prempl.h"

namespace kesdata {

RT_DATA_FILE_CPP(PREMPL, PREL, "PREmpL.tps", PREMPL_FIELDS, PREMPL_KEYS, "")

}  // namespace kesdata
