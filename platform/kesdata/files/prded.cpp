// The PRDED declaration and its keys.
#include "platform/kesdata/files/prded.h"

namespace kesdata {

KESDATA_FILE_CPP(PRDED, PRD, "PRDed.tps", PRDED_FIELDS, "",
                 {"KeyDedNumber", "DedNumber", kUnique | kPrimary})

}  // namespace kesdata
