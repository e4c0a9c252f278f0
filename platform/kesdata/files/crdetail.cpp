// The CRDETAIL declaration: auto-numbered RecordID. KeyReportID holds only the view's ID; rows of one
// view come back in the order they were added, as a duplicate key keeps record order.
#include "platform/kesdata/files/crdetail.h"

namespace kesdata {

RT_DATA_FILE_CPP(CRDETAIL, CRD, "CRDetail.tps", CRDETAIL_FIELDS, CRDETAIL_KEYS, "RecordID")

}  // namespace kesdata
