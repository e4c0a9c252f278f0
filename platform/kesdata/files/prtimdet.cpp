// The PRTIMDET declaration.
#include "platform/kesdata/files/prtimdet.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRTIMDET, PRTD, "PRTimDet.tps", PRTIMDET_FIELDS, PRTIMDET_KEYS, "RecordID")

}  // namespace kesdata
