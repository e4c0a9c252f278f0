// Records kept as the bytes their reads filled.
#include "platform/runtime/store/kept_reads.h"

#include <algorithm>

#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/thread_store.h"

namespace rt::store {

// Positions the file on the kept record before its bytes return, so buffer, position and revision
// all describe the same record.
void putBackRead(FileState& fs, const RecordBytes& read, const unsigned char* from, long long position, long long revision) {
  fs.current = position;
  fs.currentRev = revision;
  auto* record = static_cast<unsigned char*>(fs.map->decl->buffer());
  read.putBack(record, from);
  if (fs.reading().marked)
    for (const auto& [offset, length] : fs.reading().unreadBytes)
      std::copy_n(fs.reading().markers.begin() + static_cast<std::ptrdiff_t>(offset), length, record + offset);
  // Copied last, after any markers are in, so asRead matches the buffer byte for byte, markers
  // included.
  fs.asRead.assign(record, record + fs.map->decl->layout.size());
}

}  // namespace rt::store
