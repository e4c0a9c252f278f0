// Every data file's buffer holding a record of the open company, as a caller hands a form the record it is
// to change: for tests that run every form of the registry over a record of its file.
#pragma once
#include <map>

#include "platform/runtime/store/statements.h"

namespace support {

// A record in each file that holds none (tax codes, project documents ...), so that every form has one to
// change: numbered when the file numbers its records, its texts not blank (a list purges a blank tax code).
void fillEmptyFiles();

// Each file's first record in file order read into its buffer (a file without one cleared); their positions.
std::map<const rt::FileDecl*, rt::Position> loadFirstRecords();

}  // namespace support
