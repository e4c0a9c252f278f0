// The USERFILE declaration and its keys.
#include "platform/kesdata/files/userfile.h"

namespace kesdata {

RT_DATA_FILE_CPP(USERFILE, USR, "UserFile.tps", USERFILE_FIELDS, USERFILE_KEYS, "")

}  // namespace kesdata
