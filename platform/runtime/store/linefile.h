// Internal: line files, data files whose declaration names a ".txt" file ("Import.txt", "Export.txt"):
// real text files, one record per line. The record is the declaration's first (STRING) field; ADD writes
// it without trailing blanks and a line feed; NEXT reads the next line (CR LF or LF) cut to the width.
#pragma once
#include <string>

#include "platform/runtime/store/thread_store.h"

namespace rt::store::line {

// The file's path on this thread: its set name or the declared one, relative names in the data set's folder.
std::string path(const FileState& fs);
void open(FileState& fs);
void close(FileState& fs);
void set(FileState& fs);
void next(FileState& fs);
void add(FileState& fs);
long long records(FileState& fs);
void create(FileState& fs);
void remove(FileState& fs);

}  // namespace rt::store::line
