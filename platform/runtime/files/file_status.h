// The outcome of a file operation: success, or the system's error number and a message naming the
// operation and the file.
#pragma once
#include <string>

namespace rt {

struct FileStatus {
  int code = 0;         // 0 on success, else the system's error number (errno), or -1 for a refused request
  std::string message;  // empty on success

  bool ok() const { return code == 0; }
  static FileStatus success() { return {}; }
  // "<what> <path>: <system text>" for the system error `error`.
  static FileStatus systemError(int error, const std::string& what, const std::string& path);
  // A request refused before anything was touched.
  static FileStatus refused(std::string message) { return {-1, std::move(message)}; }
};

}  // namespace rt
