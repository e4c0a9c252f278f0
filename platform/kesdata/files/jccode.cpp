// The JCCODE declaration and its keys.
#include "platform/kesdata/files/jccode.h"

namespace kesdata {

KESDATA_FILE_CPP(JCCODE, JCD, "JCCode.tps", JCCODE_FIELDS, "",
                 {"KeyCostCode", "CostCode", kUnique | kPrimary},
                 {"KeyDescription", "Description", kDup | kNoCase})

}  // namespace kesdata
