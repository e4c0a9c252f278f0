// The PDCALLS declaration and its keys.
#include "platform/kesdata/files/pdcalls.h"

namespace kesdata {

RT_DATA_FILE_CPP(PDCALLS, PDC, "PDCalls.tps", PDCALLS_FIELDS, PDCALLS_KEYS, "CallID")

}  // namespace kesdata
