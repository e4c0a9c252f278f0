// The JCPHASE declaration.
#include "platform/kesdata/files/jcphase.h"

namespace kesdata {

RT_DATA_FILE_CPP(JCPHASE, JCP, "JCPhase.tps", JCPHASE_FIELDS, JCPHASE_KEYS, "RecordID")

}  // namespace kesdata
