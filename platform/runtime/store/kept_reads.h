// Records read ahead and kept in memory: only the bytes a read of the record filled, put back later into
// the file's buffer as that read left it. Shared by the walks that read records ahead of their use.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace rt::store {

struct FileState;

// (offset, length) runs of a record's bytes, as bytesRead gives them.
using ByteRuns = std::vector<std::pair<std::size_t, std::size_t>>;

// The bytes the runs cover.
std::size_t runBytes(const ByteRuns& runs);
// Copies the runs' bytes of the record to `to`, one after the other; answers the end of what it wrote.
unsigned char* keepRead(unsigned char* to, const unsigned char* record, const ByteRuns& runs);
// The file's buffer as a read of the record leaves it (readCurrent), from the bytes keepRead kept: the
// fields not read marked when so chosen, the record as read and its position and revision current.
void putBackRead(FileState& fs, const ByteRuns& runs, const unsigned char* from, long long position, long long revision);

}  // namespace rt::store
