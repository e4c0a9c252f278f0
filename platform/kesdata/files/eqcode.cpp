// The EQCODE declaration and its keys.
#include "platform/kesdata/files/eqcode.h"

namespace kesdata {

KESDATA_FILE_CPP(EQCODE, EQD, "EQCode.tps", EQCODE_FIELDS, "",
                 {"KeyCategoryID", "CategoryID", kUnique | kPrimary})

}  // namespace kesdata
