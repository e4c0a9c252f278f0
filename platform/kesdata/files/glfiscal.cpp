// The GLFISCAL declaration and its keys.
#include "platform/kesdata/files/glfiscal.h"

namespace kesdata {

KESDATA_FILE_CPP(GLFISCAL, GLF, "GLFiscal.tps", GLFISCAL_FIELDS, "",
                 {"KeyFiscalPeriodUp", "FiscalPeriod", kUnique | kPrimary},
                 {"KeyFiscalPeriodDown", "-FiscalPeriod", kUnique})

}  // namespace kesdata
