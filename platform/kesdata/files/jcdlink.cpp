// The JCDLINK declaration and its keys.
#include "platform/kesdata/files/jcdlink.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCDLINK, JCDL, "JCDLink.tps", JCDLINK_FIELDS, JCDLINK_KEYS, "LinkID")

}  // namespace kesdata
