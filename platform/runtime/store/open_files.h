// OpenFiles: data files opened on this thread for the length of one operation, unless they were open
// already; the ones it opened are closed again, last first. A missing file is created first when asked.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/store/filedecl.h"

namespace rt {

class OpenFiles {
 public:
  explicit OpenFiles(std::initializer_list<const FileDecl*> files, bool createMissing = false);
  explicit OpenFiles(std::span<const FileDecl* const> files, bool createMissing = false);
  ~OpenFiles();
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;

  bool ok() const { return message_.empty(); }
  // "<error text> Opening <file>" for the first file that could not be opened; empty when all are open.
  const std::string& message() const { return message_; }

 private:
  std::vector<const FileDecl*> opened_;
  std::string message_;
};

}  // namespace rt
