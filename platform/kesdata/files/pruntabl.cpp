// The PRUNTABL declaration and its keys.
#include "platform/kesdata/files/pruntabl.h"

namespace kesdata {

RT_DATA_FILE_CPP(PRUNTABL, PRUT, "PRUnTabl.tps", PRUNTABL_FIELDS, PRUNTABL_KEYS, "")

}  // namespace kesdata
