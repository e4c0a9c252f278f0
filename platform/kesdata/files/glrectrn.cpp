// The GLRECTRN declaration.
#include "platform/kesdata/files/glrectrn.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLRECTRN, GLRT, "GLRecTrn.tps", GLRECTRN_FIELDS, GLRECTRN_KEYS, "RecordID")

}  // namespace kesdata
