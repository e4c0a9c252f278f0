// The PREMPF declaration.
#include "platform/kesdata/files/prempf.h"

namespace kesdata {

RT_DATA_FILE_CPP(PREMPF, PREF, "PREmpF.tps", PREMPF_FIELDS, PREMPF_KEYS, "RecordID")

}  // namespace kesdata
