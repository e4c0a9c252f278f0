// OtherDataSet: another company's data set, opened to read its records while this process's own data set
// stays open (the copy of views from another company), or a template file in the same storage (a
// cost-code dictionary shipped with the program). The records are read into records the caller
// gives, never into this thread's buffers, with the same key order and prefix rule as Scan (scan.h).
//
// Contract:
// - open(folder) reads the company database in `folder` ("company.db", carrying the data set mark); the
//   connection only reads, and opening it leaves no file in that folder: a data set in use (its "-wal" and
//   "-shm" companions present) is read through them as a reader among its writers; one not in use is read
//   as an immutable file, and a read that finds the file changed meanwhile fails (read again). A data set
//   with a "-wal" left without its "-shm" (a run that ended without closing it) is refused: reading it
//   would miss what that run saved.
// - A file may be read from its own table or from the table where it was set aside under an extension
//   ("exp": the file "CRHeader.exp"). Fields the other data set's table lacks (an older layout) read as
//   cleared values; a missing table has no records.
// - Each read answers success or its failure, with the runtime's error code and its message ("File System
//   Error Reading CRHeader (...)"); a failure is never the end of the records. holdSnapshot() keeps one read transaction over several reads
//   so that they see one moment of the other data set, until releaseSnapshot().
#pragma once
#include <sqlite3.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"

namespace rt {

class OtherDataSet {
 public:
  OtherDataSet() = default;
  ~OtherDataSet();
  OtherDataSet(const OtherDataSet&) = delete;
  OtherDataSet& operator=(const OtherDataSet&) = delete;

  // Refused when the folder holds no data set of this system (kNoDataSet) or it cannot be read (why); the
  // data set is closed then.
  Status open(const std::string& folder);
  // The same for one database file of this system's storage that is no company's (a template shipped with
  // the program): refused when it is missing, foreign or cannot be read.
  Status openFile(const std::string& path);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& folder() const { return folder_; }

  // Whether the data set has the file's table ("tps") or the file set aside under `extension`.
  bool hasFile(const rt::FileDecl& file, std::string_view extension = "tps");

  // Calls take(record) with each record of the file (`record` points to a record of the file's layout):
  // in file order when `key` is empty, else in the key's order, those whose first `prefix` key components
  // equal the values in `from` (a record of the file's layout; prefix 0 = every record).
  Status read(const rt::FileDecl& file, std::string_view extension, std::string_view key, int prefix,
                   const void* from, const std::function<void(const void* record)>& take);

  void holdSnapshot();
  void releaseSnapshot();

 private:
  // `notData`: the refusal of a file that opens but is no data of this system.
  Status openDatabase(const std::string& dbPath, const std::string& named, std::string notData);
  Status failure(const rt::FileDecl& file, int rc);
  Status changedSinceOpen(const rt::FileDecl& file);
  bool hasTable(const std::string& name);

  sqlite3* db_ = nullptr;
  std::string folder_;
  std::string dbPath_;
  bool immutable_ = false;
  long long size_ = 0;
  long long modified_ = 0;  // nanoseconds
};

// The message of a folder without a data set.
inline constexpr std::string_view kNoDataSet = "The folder holds no company data set.";

}  // namespace rt
