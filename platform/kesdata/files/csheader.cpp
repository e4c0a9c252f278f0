// The CSHEADER declaration.
#include "platform/kesdata/files/csheader.h"

namespace kesdata {

RT_DATA_FILE_CPP(CSHEADER, CSH, "CSHeader.tps", CSHEADER_FIELDS, CSHEADER_KEYS, "RecordID")

}  // namespace kesdata
