// The GLPDISC declaration.
#include "platform/kesdata/files/glpdisc.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLPDISC, GLPD, "GLPDisc.tps", GLPDISC_FIELDS, GLPDISC_KEYS, "RecordID")

}  // namespace kesdata
