// The APVOID declaration.
#include "platform/kesdata/files/apvoid.h"

namespace kesdata {

RT_DATA_FILE_CPP(APVOID, APVD, "APVoid.tps", APVOID_FIELDS, APVOID_KEYS, "RecordID")

}  // namespace kesdata
