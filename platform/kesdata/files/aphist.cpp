// The APHIST declaration and its key.
#include "platform/kesdata/files/aphist.h"

namespace kesdata {

RT_DATA_FILE_CPP(APHIST, APH, "APHist.tps", APHIST_FIELDS, APHIST_KEYS, "")

}  // namespace kesdata
