// The INMASTER declaration and its keys.
#include "platform/kesdata/files/inmaster.h"

namespace kesdata {

KESDATA_FILE_CPP(INMASTER, INM, "INMaster.tps", INMASTER_FIELDS, "",
                 {"KeyItemID", "ItemID", kUnique | kPrimary},
                 {"KeyDescription", "Description", kDup | kNoCase},
                 {"KeyCategory", "Category", kDup | kNoCase})

}  // namespace kesdata
