// The PRPRIOR declaration and its keys.
#include "platform/kesdata/files/prprior.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRPRIOR, PRP, "PRPrior.tps", PRPRIOR_FIELDS, PRPRIOR_KEYS, "")

}  // namespace kesdata
