// The PRUNTRAN declaration and its keys.
#include "platform/kesdata/files/pruntran.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRUNTRAN, PRUNTR, "PRUnTran.tps", PRUNTRAN_FIELDS, PRUNTRAN_KEYS, "")

}  // namespace kesdata
