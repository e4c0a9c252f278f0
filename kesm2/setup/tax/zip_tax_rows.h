// The accepted rows of a ZIP-tax preview, in file order, held in a private work file instead of in memory:
// a rate file of a million lines is read, shown and posted with a few hundred kilobytes of rows in memory,
// whatever its size. The rows are exactly those the preview checked, so the posting never reads the
// source file again (it may have changed since).
//
// Rules kept here:
// - Rows are written in batches; a row is readable as soon as it is appended.
// - The work file is made at the first row and removed with the rows (or by clear()); an empty set of
//   rows has no file.
// - A failed write or read is kept in status(); rows appended after a failure are refused, and a failed
//   read gives no rows, never rows of another place in the file.
#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "kesm2/setup/tax/zip_tax_line.h"
#include "platform/runtime/core/status.h"

namespace rt {
class TempFile;
}

namespace kesm2::tax {

class ImportRows {
 public:
  ImportRows();
  ImportRows(ImportRows&&) noexcept;
  ImportRows& operator=(ImportRows&&) noexcept;
  ImportRows(const ImportRows&) = delete;
  ImportRows& operator=(const ImportRows&) = delete;
  ~ImportRows();

  // Appends a row; false (and status() says why) when the work file could not be made or written.
  bool push_back(const ImportRow& row);
  // Writes the rows still held in memory: the status of the work file once every row is in it.
  rt::Status finish() { return flush(); }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear();
  const rt::Status& status() const { return status_; }

  // Reads up to `count` rows from row `first` (0-based) into `out` (replaced); fails with the cause.
  rt::Status read(std::size_t first, std::size_t count, std::vector<ImportRow>& out) const;

  // Row `i` read alone, and the rows in order a batch at a time: for callers to whom a failed read of
  // their own work file is fatal (it throws std::runtime_error with the cause).
  ImportRow operator[](std::size_t i) const;
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ImportRow;
    using difference_type = std::ptrdiff_t;
    using pointer = const ImportRow*;
    using reference = const ImportRow&;
    const_iterator(const ImportRows* rows, std::size_t index);
    const ImportRow& operator*() const;
    const ImportRow* operator->() const { return &**this; }
    const_iterator& operator++();
    bool operator==(const const_iterator& o) const { return index_ == o.index_; }

   private:
    const ImportRows* rows_;
    std::size_t index_;
    mutable std::size_t batchFirst_ = 0;
    mutable std::vector<ImportRow> batch_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

  static constexpr std::size_t kBatchRows = 4096;  // rows written or read at once

 private:
  rt::Status flush() const;

  mutable std::unique_ptr<rt::TempFile> file_;
  mutable std::vector<ImportRow> pending_;  // appended, not yet written
  mutable std::size_t written_ = 0;         // rows in the file
  std::size_t count_ = 0;
  mutable rt::Status status_;
};

}  // namespace kesm2::tax
