// The records that recent keyed reads of one data file gave, by the bytes of the values they were read
// by, so that a read repeated within a build puts the record back instead of reading it again: the
// customers and jobs of a run of invoices, the items of their lines.
//
// Rules kept here:
// - What is kept, and put back, is what a read of the file fills when the build starts keeping
//   (rt::bytesRead): the fields the build reads of it, every field when it reads the file whole. The
//   buffer's other bytes are left as they are; the build reads none of them.
// - A record put back is the one the read gave, whatever was done to the buffer since.
// - Bounded: as many records as fit in 16 MB, never fewer than 256; then all are forgotten together, so
//   memory stays bounded.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/core/byte_ranges.h"
#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

class RecentRecords {
 public:
  // Forgets every record and keeps, from now on, the bytes a read of `file` fills.
  void start(const rt::FileDecl& file);
  bool started() const { return file_ != nullptr; }
  // Puts the record kept for `key` back in the file's buffer; false when none is kept.
  bool restore(std::string_view key);
  // Keeps the record in the file's buffer as the one for `key`.
  void keep(std::string key);

 private:
  const rt::FileDecl* file_ = nullptr;
  rt::RecordBytes read_;  // the bytes a read of the file fills: what is kept of each record
  std::size_t most_ = 0;
  // Looked up by a view of the key, with no text made for it.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, std::vector<unsigned char>, KeyHash, std::equal_to<>> kept_;
};

}  // namespace kesm2
