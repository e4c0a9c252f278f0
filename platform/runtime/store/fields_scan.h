// FieldsScan: one walk over every record of a data file in file order that reads only some of its fields,
// into a record of the caller's: for a pass that needs a few fields of each record (sums over a whole
// file), without the rest of the record, the file's buffer or its reading position.
//
//   kesdata::PRTDED_Record line{};
//   rt::FieldsScan lines(PRTDED_DECL, {PRTDED_DECL.layout.indexOf("TransID")}, &line);
//   while (lines.next()) use(line.TransID);
//   if (lines.failed()) return lines.message("Reading");
//
// Contract:
// - The records come in file (record-position) order, as Scan(file) brings them. next() fills the fields
//   asked for (layout indexes; each element of an array) in the record given, as a read of the file fills
//   them, and answers true; the record's other bytes are left as they were. False at the end of the file
//   or when a read failed.
// - The file's buffer, current record and reading position are neither used nor changed.
// - A read error is an error, never the end of the records: failed() is true, error() keeps the runtime's
//   error code and message() names the file. A walk over a file not open has failed.
// - The walk reads one state of the data set until it ends (a ReadSnapshot of its own, read_snapshot.h): the
//   body must not write to the data set (a write is refused while it reads). Only one such walk of a file
//   with the same fields at a time on a thread (the walks share the thread's prepared statement).
// - For a data file kept as a table; a line file, or a field not in the file's layout, throws
//   std::invalid_argument.
#pragma once
#include <memory>
#include <vector>

#include "platform/runtime/store/read_snapshot.h"
#include "platform/runtime/store/scan.h"

struct sqlite3_stmt;

namespace rt {
namespace store {
struct TableMap;
}

class FieldsScan : public ScanOutcome {
 public:
  FieldsScan(const FileDecl& file, const std::vector<int>& fields, void* record);
  ~FieldsScan();
  FieldsScan(const FieldsScan&) = delete;
  FieldsScan& operator=(const FieldsScan&) = delete;

  bool next();

 private:
  const store::TableMap& map_;
  void* record_;
  std::vector<int> columns_;  // the table's columns of the fields, as the statement gives them
  sqlite3_stmt* stmt_ = nullptr;
  bool done_ = false;
  std::unique_ptr<ReadSnapshot> oneState_;  // the state of the data set the walk reads, until it ends
};

}  // namespace rt
