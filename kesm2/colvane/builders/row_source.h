// The records a builder reads, one at a time, into the thread's record buffers.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"

namespace rt {
class Expression;
}

namespace kesm2 {

class RecordSource;

// next() makes the next record current; false at the end of the source (a read error ends it too).
//
// The frame reads a source in two steps: nextMain() makes the next record of the main file current (false
// at the end), then nextDetail() makes each row of it current in turn (false when it has no more). A
// batch and the progress bar count main records, and all the rows of a main record are read in the same
// batch. A plain source's one row is its main record; a source whose rows are detail records of a main
// record (an employee's checks, a table's lines) overrides both.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual long long count() = 0;  // records of the main file: the progress step; 0 when unknown
  virtual void open() = 0;
  virtual bool next() = 0;
  virtual bool nextMain() {
    pendingRow_ = next();
    return pendingRow_;
  }
  virtual bool nextDetail() {
    const bool row = pendingRow_;
    pendingRow_ = false;
    return row;
  }
  virtual void close() {}
  // The filter was dropped for the rest of the build: a source that skips rows by it reads them all.
  virtual void dropFilter() {}
  // The message of the read error that ended the rows; empty at their end.
  virtual std::string error() const { return {}; }
  // The keyed record source whose order the filter may choose; nullptr for a plain scan.
  virtual RecordSource* keyedSource() { return nullptr; }
  // The clause of the frame's filter that the current row is known to pass without a test: the store
  // settled it as it read the row (RecordSource::settledClause); nullptr when none is.
  virtual const rt::Expression* settledClause() const { return nullptr; }
  // Adds the fields the source itself reads to find the records it joins (a join's linking fields, a
  // header's ID), beyond the keys: a build that reads records in part reads these too. By default those
  // of its keyed record source.
  virtual void addLinkFields(std::vector<rt::FieldRef>& fields);

 private:
  bool pendingRow_ = false;  // the main record just read is the row nextDetail() makes current
};

// A source whose rows are detail records of main records (an employee's checks, a header's lines):
// next() walks both levels for a reader that does not (nextMain() then nextDetail() until it has no more).
class DetailRowSource : public RowSource {
 public:
  bool next() final;

 private:
  bool inMain_ = false;
};

// Reads a file in the order of one of its keys ("EQD:KeyCategoryID"), from its start, through the
// store's scan helper: a read error ends the rows and is kept in error(). Throws std::invalid_argument
// naming a file or key that is not declared.
class KeyScanSource : public RowSource {
 public:
  KeyScanSource(std::string_view file, std::string_view key);
  ~KeyScanSource() override;
  long long count() override;
  void open() override;
  bool next() override;
  void close() override;
  std::string error() const override { return error_; }

 private:
  const rt::FileDecl* file_ = nullptr;
  rt::Key key_{};
  std::unique_ptr<rt::Scan> scan_;
  std::string error_;
  rt::OpenFiles opened_;  // the file when opened here, so closed here
};

}  // namespace kesm2
