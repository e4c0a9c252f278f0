// The ARBATCH declaration.
#include "platform/kesdata/files/arbatch.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARBATCH, ARB, "ARBatch.tps", ARBATCH_FIELDS, ARBATCH_KEYS, "RecordID")

}  // namespace kesdata
