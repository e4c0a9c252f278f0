// The INTICKET declaration.
#include "platform/kesdata/files/inticket.h"

namespace kesdata {

RT_DATA_FILE_CPP(INTICKET, INTK, "INTicket.tps", INTICKET_FIELDS, INTICKET_KEYS, "RecordID")

}  // namespace kesdata
