// The GLFISCAL declaration and its keys.
#include "platform/kesdata/files/glfiscal.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLFISCAL, GLF, "GLFiscal.tps", GLFISCAL_FIELDS, GLFISCAL_KEYS, "")

}  // namespace kesdata
