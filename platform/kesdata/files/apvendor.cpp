// The APVENDOR declaration and its keys.
#include "platform/kesdata/files/apvendor.h"

namespace kesdata {

KESDATA_FILE_CPP(APVENDOR, APV, "APVendor.tps", APVENDOR_FIELDS, "",
                 {"KeyVendorID", "VendorID", kUnique | kPrimary},
                 {"KeyVendorName", "VendorName", kDup | kNoCase})

}  // namespace kesdata
