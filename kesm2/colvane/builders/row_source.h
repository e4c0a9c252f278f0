// The records a builder reads, one at a time, into the thread's record buffers.
#pragma once
#include <string_view>

#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

// next() makes the next record current; false at the end of the source (a read error ends it too).
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual long long count() = 0;  // records of the main file: the progress step; 0 when unknown
  virtual void open() = 0;
  virtual bool next() = 0;
  virtual void close() {}
};

// Reads a file in the order of one of its keys ("EQD:KeyCategoryID"), from its start. Throws
// std::invalid_argument naming a file or key that is not declared.
class KeyScanSource : public RowSource {
 public:
  KeyScanSource(std::string_view file, std::string_view key);
  long long count() override;
  void open() override;
  bool next() override;
  void close() override;

 private:
  const rt::FileDecl* file_ = nullptr;
  rt::Key key_{};
  bool opened_ = false;  // opened here, so closed here
};

}  // namespace kesm2
