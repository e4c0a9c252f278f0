// The data files whose records only the keepers of their rules write with the plain statements. Records of
// such a file name records of others, or are named by them; what they name must be on file and what names
// them must not be left naming nothing. The keepers are:
// - the file managers (abc::FileManager), which keep the references between files at every write;
// - the structure utilities' runs (kesm2::StructureRewrite: the lengthenings and the dictionary
//   replacement), which carry a new number to every record naming it in one transaction;
// - the building of a new data set (kesdata::DataSetWrites: a company, its sample records, its templates),
//   before anything names;
// - the tests' own records, laid out as a case needs them (support::FixtureWrites).
// On a thread that holds no RawWrites, every statement that changes a guarded file's records is refused
// with 5 ("Access Denied") and changes nothing: a plain ADD, PUT or DELETE, a CREATE (which empties it) or
// REMOVE of it, and, as a data file (datafiles.h), its removal, a copy over it and a rename of it or to
// its name. Any other file is written as before.
#pragma once
#include <functional>

#include "platform/runtime/store/filedecl.h"

namespace abc {
class FileManager;
}
namespace kesdata {
class DataSetWrites;
}
namespace kesm2 {
class StructureRewrite;
}
namespace support {
class FixtureWrites;
}

namespace rt {

// Which files are guarded: set when a data set opens, for all threads (none until then).
void setGuardedFiles(std::function<bool(const FileDecl& file)> guarded);
// Whether a plain write of the file is refused on this thread now.
bool plainWriteRefused(const FileDecl& file);

// While one is held, this thread writes guarded files with the plain statements. Only the keepers make one:
// the way around them does not compile, and each keeper's own scope is made only where its rules are kept.
class RawWrites {
 public:
  ~RawWrites();
  RawWrites(const RawWrites&) = delete;
  RawWrites& operator=(const RawWrites&) = delete;

 private:
  RawWrites();
  friend class abc::FileManager;
  friend class kesdata::DataSetWrites;
  friend class kesm2::StructureRewrite;
  friend class support::FixtureWrites;
};

}  // namespace rt
