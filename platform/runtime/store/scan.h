// Scan: one walk over a data file's records, the loop "SET, then NEXT until the end or until the key's
// leading values change" written once. The records arrive in the file's record buffer on this thread, as
// NEXT leaves them; the caller reads the buffer's fields.
//
//   CRD.ReportID = id;                                     // the buffer holds where to start
//   rt::Scan columns(rt::keyOf(CRDETAIL_DECL, "KeyReportID"), 1);
//   while (columns.next()) use(CRD);
//   if (columns.failed()) return columns.message("Reading");
//
// Contract:
// - Scan(key) reads every record in the key's order, from the first; Scan(file) in file (record-position)
//   order; Scan(key, n) the records whose first n key components equal the buffer's values when the scan
//   is made, in key order from the first of them (the buffer's later key components are set to their
//   first value in key order; n = 0 is the whole key). Scan(key, From{n}) starts at the same place and
//   reads on to the end of the key: the records from the buffer's first n key values on. Values are compared as the key orders them: text
//   without trailing blanks, case-insensitively for a key that ignores case. Scan(key, From{n, .past =
//   true}) sets the later components to their last value in key order instead, so that it starts after
//   the records whose first n values equal the buffer's (all but one holding every later component's
//   last value; a key of n components starts at them).
// - next() reads one record and answers true; false when the rows ended (the end of the file or of the
//   prefix: the buffer then holds the last record read, or the values the scan started from when none was) or
//   when a read failed.
// - A read error is an error, never the end of the rows: failed() is true, error() keeps the runtime's error
//   code, and ErrorCode()/FileError() stay posted until the next statement. After the end of the rows
//   error() is 0 and no error is posted. A scan that could not start (a file not open) has failed.
// - A scan that ends before the end of its rows (left behind once it has what it wants) lets go of the data
//   set's view its reading began with; a NEXT of the file goes on after the record last read.
// - The body may DELETE or PUT the record just read, and ADD to the file: the walk continues after the
//   record last read. It must not read the same file otherwise (GET, another scan): there is one reading
//   position per file and thread.
// - readOnlyWhere(condition) narrows the walk to the records that pass the comparisons of fields with
//   constants that the store takes (read_condition.h): those it answers exactly from the stored values,
//   inside its reading statement. The records come in the same order, and each record that passes every
//   taken comparison comes, as it would without them; the caller still tests any comparison the store
//   left out. Given before the first next(), it holds for the whole walk; later, from the record after the
//   last one read. An empty condition reads every record again. It answers whether the store took every
//   comparison (false after the end of the rows or a failure, when nothing is read any more).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/read_condition.h"
#include "platform/runtime/store/statements.h"

namespace rt {

// What a walk over records came to, kept apart from the statements that run after it: the records read
// so far and the error that ended it, with its message naming the file whose read failed.
class ScanOutcome {
 public:
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }
  // The message of the failure as the library words them: fileErrorMessage(operation, file) for the error
  // that ended the walk ("File System Error Reading CRDetail").
  std::string message(std::string_view operation = "Reading") const;
  // The same as a status: success, or the walk's error code with that message.
  Status status(std::string_view operation = "Reading") const {
    return failed() ? Status::failure(error_, message(operation)) : Status::success();
  }
  // Records read so far.
  long long count() const { return count_; }

 protected:
  explicit ScanOutcome(const FileDecl& file) : failedFile_(&file) {}
  ~ScanOutcome() = default;
  // The error posted now ends the walk, for a read of `file`.
  void keepError(const FileDecl& file);

  int error_ = 0;
  long long count_ = 0;

 private:
  int systemCode_ = 0;  // of the error that ended the walk
  std::string systemText_;
  const FileDecl* failedFile_;
};

class Scan : public ScanOutcome {
 public:
  // Every record of the key, from the first.
  explicit Scan(const Key& key);
  // The records whose first `prefix` key components equal the buffer's.
  Scan(const Key& key, int prefix);
  // The records from the buffer's first `components` key values on, in key order to the end.
  struct From {
    int components;
    bool past = false;  // the later components at their last value: past the records equal on the first
  };
  Scan(const Key& key, From from);
  // Every record in file order.
  explicit Scan(const FileDecl& file);
  ~Scan();
  Scan(const Scan&) = delete;
  Scan& operator=(const Scan&) = delete;

  bool next();
  bool readOnlyWhere(const ReadCondition& condition);

 private:
  struct Prefix;
  bool inPrefix() const;
  // Positions at the buffer's first `start` key values; `checked` of them must hold for the scan to go on.
  void startAt(const Key& key, int start, int checked, bool past = false);

  const FileDecl& file_;
  std::unique_ptr<Prefix> prefix_;
  bool done_ = false;
};

}  // namespace rt
