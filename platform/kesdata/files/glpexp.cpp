// The GLPEXP declaration.
#include "platform/kesdata/files/glpexp.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLPEXP, GLPE, "GLPExp.tps", GLPEXP_FIELDS, GLPEXP_KEYS, "RecordID")

}  // namespace kesdata
