// OpenFiles: data files opened on this thread for the length of one operation, or one at a time over an
// object's life (a source opens its files as it starts), unless they were open already; the ones it opened
// are closed again, last first, by closeAll() or at the end. A missing file is created first when asked.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"

namespace rt {

class OpenFiles {
 public:
  OpenFiles() = default;
  explicit OpenFiles(std::initializer_list<const FileDecl*> files, bool createMissing = false);
  explicit OpenFiles(std::span<const FileDecl* const> files, bool createMissing = false);
  ~OpenFiles();
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;

  // Opens one more file unless it is open already; false, with ErrorCode() set, when it cannot be opened.
  bool open(const FileDecl& file);
  // Closes the files opened here, last first; the ones open before stay open.
  void closeAll();

  bool ok() const { return message_.empty(); }
  // "<error text> Opening <file>" for the first file that could not be opened; empty when all are open.
  const std::string& message() const { return message_; }
  // The same as a status: success, or the first failed opening's error code with its message.
  Status status() const { return ok() ? Status::success() : Status::failure(code_, message_); }

 private:
  std::vector<const FileDecl*> opened_;
  std::string message_;
  int code_ = 0;
};

}  // namespace rt
