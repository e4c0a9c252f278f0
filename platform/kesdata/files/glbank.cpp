// The GLBANK declaration.
#include "platform/kesdata/files/glbank.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLBANK, GLBK, "GLBank.tps", GLBANK_FIELDS, GLBANK_KEYS, "RecordID")

}  // namespace kesdata
