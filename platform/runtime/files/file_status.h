// The outcome of a file operation: the runtime's one status type (success, or the system's error number
// and a message naming the operation and the file).
#pragma once
#include "platform/runtime/core/status.h"

namespace rt {

using FileStatus = Status;

}  // namespace rt
