// The JCBILLCODE declaration and its keys.
#include "platform/kesdata/files/jcbillcode.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCBILLCODE, JCBC, "JCBillCode.tps", JCBILLCODE_FIELDS, JCBILLCODE_KEYS, "RecordID")

}  // namespace kesdata
