// The PRTRANS declaration and its keys.
#include "platform/kesdata/files/prtrans.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRTRANS, PRTR, "PRTrans.tps", PRTRANS_FIELDS, PRTRANS_KEYS, "TransID")

}  // namespace kesdata
