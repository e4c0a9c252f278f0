// The GLREC declaration.
#include "platform/kesdata/files/glrec.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLREC, GLR, "GLRec.tps", GLREC_FIELDS, GLREC_KEYS, "RecordID")

}  // namespace kesdata
