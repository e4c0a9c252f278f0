// The PRDED declaration and its keys.
#include "platform/kesdata/files/prded.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRDED, PRD, "PRDed.tps", PRDED_FIELDS, PRDED_KEYS, "")

}  // namespace kesdata
