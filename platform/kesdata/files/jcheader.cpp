// The JCHEADER declaration and its keys.
#include "platform/kesdata/files/jcheader.h"

namespace kesdata {

KESDATA_FILE_CPP(JCHEADER, JCH, "JCHeader.tps", JCHEADER_FIELDS, "",
                 {"KeyJobID", "JobID", kUnique | kPrimary},
                 {"KeyJobName", "JobName", kDup | kNoCase},
                 {"KeyProjectManager", "ProjectManager", kDup | kNoCase},
                 {"KeySuperintendent", "Superintendent", kDup | kNoCase},
                 {"KeyCustomerID", "CustomerID", kDup})

}  // namespace kesdata
