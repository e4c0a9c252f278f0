// A file's record buffer of this thread, kept as it is over reads into it and put back when the keeper goes:
// a window of the thread may be showing the record the buffer holds.
#pragma once
#include <cstring>
#include <vector>

#include "platform/runtime/store/filedecl.h"

namespace rt {

class KeptBuffer {
 public:
  explicit KeptBuffer(const FileDecl& file)
      : file_(file), bytes_(static_cast<const unsigned char*>(file.buffer()),
                            static_cast<const unsigned char*>(file.buffer()) + file.layout.size()) {}
  ~KeptBuffer() { std::memcpy(file_.buffer(), bytes_.data(), bytes_.size()); }
  KeptBuffer(const KeptBuffer&) = delete;
  KeptBuffer& operator=(const KeptBuffer&) = delete;

 private:
  const FileDecl& file_;
  std::vector<unsigned char> bytes_;
};

}  // namespace rt
