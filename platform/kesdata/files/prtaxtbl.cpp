// The PRTAXTBL declaration and its keys.
#include "platform/kesdata/files/prtaxtbl.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRTAXTBL, PRTT, "PRTaxTbl.tps", PRTAXTBL_FIELDS, PRTAXTBL_KEYS, "")

}  // namespace kesdata
