// The CONTROL declaration.
#include "platform/kesdata/files/control.h"

namespace kesdata {

RT_DATA_FILE_CPP(CONTROL, CTL, "Control.tps", CONTROL_FIELDS, CONTROL_KEYS, "RecordNo")

}  // namespace kesdata
