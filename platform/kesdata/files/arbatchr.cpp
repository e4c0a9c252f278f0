// The ARBATCHR declaration.
#include "platform/kesdata/files/arbatchr.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARBATCHR, ARBR, "ARBatchR.tps", ARBATCHR_FIELDS, ARBATCHR_KEYS, "RecordID")

}  // namespace kesdata
