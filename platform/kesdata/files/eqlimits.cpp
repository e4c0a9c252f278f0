// The EQLIMITS declaration.
#include "platform/kesdata/files/eqlimits.h"

namespace kesdata {

RT_DATA_FILE_CPP(EQLIMITS, EQLM, "EQLimits.tps", EQLIMITS_FIELDS, EQLIMITS_KEYS, "LimitID")

}  // namespace kesdata
