// The data files whose records only the keepers of their rules write with the plain statements. Records of
// such a file name records of others, or are named by them; what they name must be on file and what names
// them must not be left naming nothing. The keepers are:
// - the file managers (abc::FileManager), which keep the references between files at every write;
// - the structure utilities, which carry a new number to every record naming it in one transaction;
// - the building of a new data set (a company, its sample records, its templates), before anything names.
// A plain ADD, PUT or DELETE of a guarded file made on a thread that holds no RawWrites is refused with 5
// ("Access Denied") and writes nothing; any other file is written as before.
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

// Only the keepers can make one: the way around them does not compile.
class RawWriteKey {
  RawWriteKey() = default;
  friend class abc::FileManager;
  friend class kesdata::DataSetWrites;
  friend class kesm2::StructureRewrite;
  friend class support::FixtureWrites;  // the tests' own records, laid out as a case needs them
};

// While one is held, this thread writes guarded files with the plain statements.
class RawWrites {
 public:
  explicit RawWrites(RawWriteKey);
  ~RawWrites();
  RawWrites(const RawWrites&) = delete;
  RawWrites& operator=(const RawWrites&) = delete;
};

}  // namespace rt
