// The CSHEADB declaration.
#include "platform/kesdata/files/csheadb.h"

namespace kesdata {

RT_DATA_FILE_CPP(CSHEADB, CSHB, "CSHeadB.tps", CSHEADB_FIELDS, CSHEADB_KEYS, "RecordID")

}  // namespace kesdata
