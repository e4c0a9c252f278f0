// The APBATCH declaration.
#include "platform/kesdata/files/apbatch.h"

namespace kesdata {

RT_DATA_FILE_CPP(APBATCH, APB, "APBatch.tps", APBATCH_FIELDS, APBATCH_KEYS, "RecordID")

}  // namespace kesdata
