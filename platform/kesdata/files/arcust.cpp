// The ARCUST declaration and its keys.
#include "platform/kesdata/files/arcust.h"

namespace kesdata {

KESDATA_FILE_CPP(ARCUST, ARC, "ARCust.tps", ARCUST_FIELDS, "",
                 {"KeyCustomerID", "CustomerID", kUnique | kPrimary},
                 {"KeyCustomerName", "CustomerName", kDup | kNoCase})

}  // namespace kesdata
