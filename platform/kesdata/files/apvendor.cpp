// The APVENDOR declaration and its keys.
#include "platform/kesdata/files/apvendor.h"

namespace kesdata {

RT_DATA_FILE_CPP(APVENDOR, APV, "APVendor.tps", APVENDOR_FIELDS, APVENDOR_KEYS, "")

}  // namespace kesdata
