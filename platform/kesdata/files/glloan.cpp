// The GLLOAN declaration.
#include "platform/kesdata/files/glloan.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLLOAN, GLLN, "GLLoan.tps", GLLOAN_FIELDS, GLLOAN_KEYS, "RecordID")

}  // namespace kesdata
