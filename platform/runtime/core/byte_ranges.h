// Parts of a record as byte ranges (runs of bytes: offset and length), and the copy of a record that keeps
// only the bytes some ranges cover: gathered one run after the other into a kept copy, scattered back
// into a record later (a gather/scatter over run-length byte runs). One type for every reader of parts
// of records: the queues' changed and kept-apart parts, the store's records read ahead, the records a
// build keeps to put back instead of reading them again.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace rt {

// A part of a record: bytes [offset, offset + length).
struct ByteRange {
  std::size_t offset = 0;
  std::size_t length = 0;
  std::size_t end() const { return offset + length; }
  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The ranges rising by offset, those that meet or overlap made one.
inline std::vector<ByteRange> mergedRanges(std::vector<ByteRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.offset < b.offset; });
  std::vector<ByteRange> merged;
  merged.reserve(ranges.size());
  for (const ByteRange& r : ranges) {
    if (!merged.empty() && r.offset <= merged.back().end())
      merged.back().length = std::max(merged.back().length, r.end() - merged.back().offset);
    else
      merged.push_back(r);
  }
  return merged;
}

// The bytes of a record that some ranges cover, kept as one dense copy and put back: what a keyed read
// or a read ahead filled, kept for a row that asks for the same record again. keep and putBack copy run
// by run and allocate nothing: the caller gives the room (size() bytes a record), once for many records.
class RecordBytes {
 public:
  RecordBytes() = default;
  // The ranges in any order; those that meet or overlap are made one.
  explicit RecordBytes(std::vector<ByteRange> ranges) : ranges_(mergedRanges(std::move(ranges))) {
    for (const ByteRange& r : ranges_) size_ += r.length;
  }

  // The bytes kept of a record.
  std::size_t size() const { return size_; }

  // The record's bytes in the ranges copied to `to`, one run after the other; the end of what it wrote.
  unsigned char* keep(unsigned char* to, const void* record) const {
    const auto* from = static_cast<const unsigned char*>(record);
    for (const ByteRange& r : ranges_) {
      std::memcpy(to, from + r.offset, r.length);
      to += r.length;
    }
    return to;
  }
  // The bytes keep wrote at `from` put back in their ranges of `record`, whose other bytes stay as they
  // are; the end of what it read.
  const unsigned char* putBack(void* record, const unsigned char* from) const {
    auto* to = static_cast<unsigned char*>(record);
    for (const ByteRange& r : ranges_) {
      std::memcpy(to + r.offset, from, r.length);
      from += r.length;
    }
    return from;
  }

 private:
  std::vector<ByteRange> ranges_;  // rising, apart from each other
  std::size_t size_ = 0;
};

}  // namespace rt
