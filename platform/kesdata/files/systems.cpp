// The SYSTEMS declaration: one options record, identified by its auto-numbered RecordNo.
#include "platform/kesdata/files/systems.h"

namespace kesdata {

RT_DATA_FILE_CPP(SYSTEMS, SYS, "Systems.tps", SYSTEMS_FIELDS, SYSTEMS_KEYS, "RecordNo")

}  // namespace kesdata
