// The INVENDOR declaration and its key.
#include "platform/kesdata/files/invendor.h"

namespace kesdata {

RT_DATA_FILE_CPP(INVENDOR, INV, "INVendor.tps", INVENDOR_FIELDS, INVENDOR_KEYS, "")

}  // namespace kesdata
