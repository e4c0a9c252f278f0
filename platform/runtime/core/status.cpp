// Messages of failed system calls.
#include "platform/runtime/core/status.h"

#include <cstring>

namespace rt {

Status Status::systemError(int error, const std::string& what, const std::string& path) {
  char buf[256];
  const char* text = strerror_r(error, buf, sizeof buf);  // GNU form: returns the text
  return failure(error, what + " " + path + ": " + text);
}

}  // namespace rt
