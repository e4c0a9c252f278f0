// The JCPIECE declaration and its keys.
#include "platform/kesdata/files/jcpiece.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCPIECE, JCPC, "JCPiece.tps", JCPIECE_FIELDS, JCPIECE_KEYS, "RecordID")

}  // namespace kesdata
