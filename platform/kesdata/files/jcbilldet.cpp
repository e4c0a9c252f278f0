// The JCBILLDET declaration and its keys.
#include "platform/kesdata/files/jcbilldet.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCBILLDET, JCBD, "JCBillDet.tps", JCBILLDET_FIELDS, JCBILLDET_KEYS, "RecordID")

}  // namespace kesdata
