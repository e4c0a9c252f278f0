// The JCBILLHD declaration and its keys.
#include "platform/kesdata/files/jcbillhd.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCBILLHD, JCBH, "JCBillHd.tps", JCBILLHD_FIELDS, JCBILLHD_KEYS, "RecordID")

}  // namespace kesdata
