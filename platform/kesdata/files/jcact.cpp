// The JCACT declaration and its keys.
#include "platform/kesdata/files/jcact.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCACT, JCA, "JCAct.tps", JCACT_FIELDS, JCACT_KEYS, "RecordID")

}  // namespace kesdata
