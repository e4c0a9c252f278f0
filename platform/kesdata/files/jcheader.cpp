// The JCHEADER declaration and its keys.
#include "platform/kesdata/files/jcheader.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCHEADER, JCH, "JCHeader.tps", JCHEADER_FIELDS, JCHEADER_KEYS, "")

}  // namespace kesdata
