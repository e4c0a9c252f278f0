// Records read ahead and kept in memory: only the bytes a read of the record filled (rt::RecordBytes, as
// bytesRead gives them), put back later into the file's buffer as that read left it. Shared by the walks
// that read records ahead of their use.
#pragma once

#include "platform/runtime/core/byte_ranges.h"

namespace rt::store {

struct FileState;

// The file's buffer as a read of the record leaves it (readCurrent), from the bytes `read` kept (keep):
// the fields not read marked when so chosen, the record as read and its position and revision current.
void putBackRead(FileState& fs, const RecordBytes& read, const unsigned char* from, long long position, long long revision);

}  // namespace rt::store
