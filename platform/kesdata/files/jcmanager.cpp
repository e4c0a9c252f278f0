// The JCMANAGER declaration and its keys.
#include "platform/kesdata/files/jcmanager.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCMANAGER, JCM, "JCManager.tps", JCMANAGER_FIELDS, JCMANAGER_KEYS, "")

}  // namespace kesdata
