// The setup windows open the windows of this and the module libraries by exported name, through the
// class library's one call (a missing procedure is said as the error class says it).
#pragma once
#include "platform/classlib/window/call_export.h"

namespace kesm2 {

using abc::callExport;

}  // namespace kesm2
