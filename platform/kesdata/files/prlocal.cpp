// The PRLOCAL declaration.
#include "platform/kesdata/files/prlocal.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRLOCAL, PRLO, "PRLocal.tps", PRLOCAL_FIELDS, PRLOCAL_KEYS, "RecordID")

}  // namespace kesdata
