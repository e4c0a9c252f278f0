// The COMPANY declaration.
#include "platform/kesdata/files/company.h"

namespace kesdata {

RT_DATA_FILE_CPP(COMPANY, COM, "Company.tps", COMPANY_FIELDS, COMPANY_KEYS, "")

}  // namespace kesdata
