// The POMASTER declaration and its keys.
#include "platform/kesdata/files/pomaster.h"

namespace kesdata {

RT_DATA_FILE_CPP(POMASTER, POM, "POMaster.tps", POMASTER_FIELDS, POMASTER_KEYS, "POID")

}  // namespace kesdata
