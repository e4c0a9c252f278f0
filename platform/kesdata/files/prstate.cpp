// The PRSTATE declaration and its keys. One row per state or province: KeyStateID is unique.
#include "platform/kesdata/files/prstate.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRSTATE, PRS, "PRState.tps", PRSTATE_FIELDS, PRSTATE_KEYS, "RecordID")

}  // namespace kesdata
