// The EQHEADER declaration and its keys.
#include "platform/kesdata/files/eqheader.h"

namespace kesdata {

KESDATA_FILE_CPP(EQHEADER, EQH, "EQHeader.tps", EQHEADER_FIELDS, "",
                 {"KeyEquipmentID", "EquipmentID", kUnique | kPrimary},
                 {"KeyDescription", "Description", kDup | kNoCase})

}  // namespace kesdata
