// Records kept as the bytes their reads filled.
#include "platform/runtime/store/kept_reads.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/thread_store.h"

namespace rt::store {

std::size_t runBytes(const ByteRuns& runs) {
  std::size_t bytes = 0;
  for (const auto& run : runs) bytes += run.second;
  return bytes;
}

unsigned char* keepRead(unsigned char* to, const unsigned char* record, const ByteRuns& runs) {
  for (const auto& [offset, length] : runs) {
    std::memcpy(to, record + offset, length);
    to += length;
  }
  return to;
}

void putBackRead(FileState& fs, const ByteRuns& runs, const unsigned char* from, long long position, long long revision) {
  fs.current = position;
  fs.currentRev = revision;
  auto* record = static_cast<unsigned char*>(fs.map->decl->buffer());
  for (const auto& [offset, length] : runs) {
    std::memcpy(record + offset, from, length);
    from += length;
  }
  if (fs.reading().marked)
    for (const auto& [offset, length] : fs.reading().unreadBytes)
      std::copy_n(fs.reading().markers.begin() + static_cast<std::ptrdiff_t>(offset), length, record + offset);
  fs.asRead.assign(record, record + fs.map->decl->layout.size());
}

}  // namespace rt::store
