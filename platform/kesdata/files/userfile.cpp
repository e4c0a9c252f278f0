// The USERFILE declaration and its keys.
#include "platform/kesdata/files/userfile.h"

namespace kesdata {

KESDATA_FILE_CPP(USERFILE, USR, "UserFile.tps", USERFILE_FIELDS, "",
                 {"KeyUserID", "UserID", kUnique | kPrimary})

}  // namespace kesdata
