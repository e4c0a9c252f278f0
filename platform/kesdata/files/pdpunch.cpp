// The PDPUNCH declaration and its keys.
#include "platform/kesdata/files/pdpunch.h"

namespace kesdata {

RT_DATA_FILE_CPP(PDPUNCH, PDP, "PDPunch.tps", PDPUNCH_FIELDS, PDPUNCH_KEYS, "PunchID")

}  // namespace kesdata
