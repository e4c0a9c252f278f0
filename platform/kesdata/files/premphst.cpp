// The PREMPHST declaration and its keys.
#include "platform/kesdata/files/premphst.h"

namespace kesdata {

RT_DATA_FILE_CPP(PREMPHST, PREH, "PREmpHst.tps", PREMPHST_FIELDS, PREMPHST_KEYS, "RecordID")

}  // namespace kesdata
