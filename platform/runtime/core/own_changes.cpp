// keepOwnChanges (own_changes.h).
#include "platform/runtime/core/own_changes.h"

#include <algorithm>
#include <cstring>

namespace rt {

namespace {

std::size_t bytesOf(const FieldInfo& f) { return f.elemSize * static_cast<std::size_t>(std::max(f.dims, 1)); }
const unsigned char* at(const void* record, const FieldInfo& f) { return static_cast<const unsigned char*>(record) + f.offset; }
unsigned char* at(void* record, const FieldInfo& f) { return static_cast<unsigned char*>(record) + f.offset; }

// A whole-number field's value as its bits (the field is at most eight bytes; the record's byte order).
std::uint64_t bitsOf(const void* record, const FieldInfo& f) {
  std::uint64_t value = 0;
  std::memcpy(&value, at(record, f), std::min(bytesOf(f), sizeof value));
  return value;
}
void setBits(void* record, const FieldInfo& f, std::uint64_t value) {
  std::memcpy(at(record, f), &value, std::min(bytesOf(f), sizeof value));
}

bool splitsIntoBits(FlagFields flags, const FieldInfo& f) {
  return f.dims == 0 && isIntegerType(f.type) && bytesOf(f) <= sizeof(std::uint64_t) && isFlagField(flags, f);
}

}  // namespace

bool isFlagField(FlagFields flags, const FieldInfo& field) {
  return std::find(flags.begin(), flags.end(), field.name) != flags.end();
}

std::vector<RecordPart> keepOwnChanges(const RecordLayout& layout, FlagFields flags, void* edited, const void* read,
                                       const void* opened, const void* onFile) {
  std::vector<RecordPart> both;
  // Built apart and copied at the end: `edited` is compared field by field with the others all along.
  std::vector<unsigned char> merged(static_cast<const unsigned char*>(onFile),
                                    static_cast<const unsigned char*>(onFile) + layout.size());
  for (const FieldInfo& f : layout.fields()) {
    if (splitsIntoBits(flags, f)) {
      const std::uint64_t mine = bitsOf(edited, f), wasRead = bitsOf(read, f), filled = bitsOf(opened, f),
                          file = bitsOf(onFile, f);
      // A bit is the user's where it differs from the record read and from what the window filled in.
      const std::uint64_t own = (mine ^ wasRead) & (mine ^ filled);
      setBits(merged.data(), f, (file & ~own) | (mine & own));
      for (std::uint64_t changedThere = own & (file ^ wasRead) & (file ^ mine); changedThere != 0;
           changedThere &= changedThere - 1)
        both.push_back({&f, changedThere & (~changedThere + 1)});
      continue;
    }
    const std::size_t n = bytesOf(f);
    if (std::memcmp(at(edited, f), at(read, f), n) == 0 || std::memcmp(at(edited, f), at(opened, f), n) == 0) continue;
    std::memcpy(merged.data() + f.offset, at(edited, f), n);
    if (std::memcmp(at(onFile, f), at(read, f), n) != 0 && std::memcmp(at(onFile, f), at(edited, f), n) != 0)
      both.push_back({&f, 0});
  }
  std::memcpy(edited, merged.data(), merged.size());
  return both;
}

}  // namespace rt
