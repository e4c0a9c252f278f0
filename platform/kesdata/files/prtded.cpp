// The PRTDED declaration and its keys.
#include "platform/kesdata/files/prtded.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRTDED, PRTRD, "PRTDed.tps", PRTDED_FIELDS, PRTDED_KEYS, "RecordID")

}  // namespace kesdata
