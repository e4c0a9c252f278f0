// FilesInUse: data files kept open through their file managers for the length of one action. Each
// manager reports through the error object in force; the opening counts leave a window's own opening as
// it was, and a file that this thread opened with the runtime's own statement stays as it is.
#pragma once
#include <initializer_list>
#include <vector>

#include "platform/classlib/files/filemanager.h"

namespace abc {

class FilesInUse {
 public:
  explicit FilesInUse(std::initializer_list<const rt::FileDecl*> files);
  ~FilesInUse();
  FilesInUse(const FilesInUse&) = delete;
  FilesInUse& operator=(const FilesInUse&) = delete;
  bool ok() const { return ok_; }

 private:
  std::vector<FileManager*> opened_;
  bool ok_ = true;
};

}  // namespace abc
