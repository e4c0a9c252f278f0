// The GLSTMT declaration.
#include "platform/kesdata/files/glstmt.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLSTMT, GLS, "GLStmt.tps", GLSTMT_FIELDS, GLSTMT_KEYS, "StatementID")

}  // namespace kesdata
