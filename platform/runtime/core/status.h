// Status: the outcome of one of the library's operations that can fail in an expected way (a refused
// input, a file that cannot be read or written, a data-file statement that failed): success, or a code
// and the text shown to the user. What is exceptional (a broken invariant, a bad declaration) stays an
// exception; a Status is what the caller shows, acts on or hands on.
#pragma once
#include <string>
#include <utility>

namespace rt {

struct Status {
  // Code of a failure that has no system or runtime number: a request refused before anything was
  // touched, or a failure known only by its text.
  static constexpr int kRefused = -1;
  // Code of a failure the user has been told of already, where it arose (a write a file manager refused,
  // in its own words): the caller shows nothing more.
  static constexpr int kSaid = -2;

  int code = 0;         // 0 on success; else the system's error number (errno) of a file operation, the
                        // runtime's error code (ErrorCode()) of a data-file statement, or kRefused
  std::string message;  // the text shown to the user; empty on success

  bool ok() const { return code == 0; }
  bool said() const { return code == kSaid; }
  static Status success() { return {}; }
  // A request refused before anything was touched.
  static Status refused(std::string message) { return {kRefused, std::move(message)}; }
  // A failure the user has been told of already.
  static Status alreadySaid() { return {kSaid, {}}; }
  // A failure with its code (kRefused when the code is 0: a failure is never ok).
  static Status failure(int code, std::string message) { return {code == 0 ? kRefused : code, std::move(message)}; }
  // "<what> <path>: <system text>" for the system error `error`.
  static Status systemError(int error, const std::string& what, const std::string& path);
};

}  // namespace rt
