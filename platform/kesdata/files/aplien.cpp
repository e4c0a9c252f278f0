// The APLIEN declaration and its keys.
#include "platform/kesdata/files/aplien.h"

namespace kesdata {

RT_DATA_FILE_CPP(APLIEN, APLN, "APLien.tps", APLIEN_FIELDS, APLIEN_KEYS, "RecordID")

}  // namespace kesdata
