// The JCCODELINK declaration and its keys.
#include "platform/kesdata/files/jccodelink.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCCODELINK, JCCL, "JCCodeLink.tps", JCCODELINK_FIELDS, JCCODELINK_KEYS, "LinkID")

}  // namespace kesdata
