// The EQCOST declaration and its keys.
#include "platform/kesdata/files/eqcost.h"

namespace kesdata {

RT_DATA_FILE_CPP(EQCOST, EQC, "EQCost.tps", EQCOST_FIELDS, EQCOST_KEYS, "")

}  // namespace kesdata
