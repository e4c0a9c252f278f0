// Messages of failed file operations.
#include "platform/runtime/files/file_status.h"

#include <cstring>

namespace rt {

FileStatus FileStatus::systemError(int error, const std::string& what, const std::string& path) {
  char buf[256];
  const char* text = strerror_r(error, buf, sizeof buf);  // GNU form: returns the text
  return {error == 0 ? -1 : error, what + " " + path + ": " + text};
}

}  // namespace rt
