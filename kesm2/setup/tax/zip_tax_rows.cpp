// The accepted rows of a ZIP-tax preview in a private work file.
#include "kesm2/setup/tax/zip_tax_rows.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/runtime/files/temp_file.h"

namespace kesm2::tax {

// Rows go to the file as their bytes: the file lives only as long as this process's rows.
static_assert(std::is_trivially_copyable_v<ImportRow>);

// Keeps accepted rows in append order, the newest in memory and the rest as raw bytes in a work
// file that flush creates when it first has rows to write. Row i sits at byte i *
// sizeof(ImportRow), so a position alone finds it. Reading is const yet may flush, hence the
// mutable state. The first failed flush stays in status_, refusing later appends and reads of rows
// until clear().
ImportRows::ImportRows() = default;
ImportRows::ImportRows(ImportRows&&) noexcept = default;
ImportRows& ImportRows::operator=(ImportRows&&) noexcept = default;
ImportRows::~ImportRows() = default;

bool ImportRows::push_back(const ImportRow& row) {
  if (!status_.ok()) return false;
  ImportRow kept = row;
  kept.overLong = nullptr;  // an accepted row names no over-long field; no pointer goes to the file
  pending_.push_back(kept);
  ++count_;
  if (pending_.size() >= kBatchRows && !flush().ok()) {
    // The refused row leaves the count, so size() covers only rows whose append succeeded.
    --count_;
    return false;
  }
  return true;
}

void ImportRows::clear() {
  file_.reset();
  pending_.clear();
  pending_.shrink_to_fit();
  // Both counts restart with the file, since row offsets are reckoned from the start of a new one.
  written_ = count_ = 0;
  status_ = rt::Status::success();
}

rt::Status ImportRows::flush() const {
  if (pending_.empty() || !status_.ok()) return status_;
  if (!file_) {
    file_ = std::make_unique<rt::TempFile>("ziptax-rows-");
    if (!file_->ok()) return status_ = file_->status();
  }
  const std::string_view bytes(reinterpret_cast<const char*>(pending_.data()), pending_.size() * sizeof(ImportRow));
  if (const rt::Status s = file_->write(bytes); !s.ok()) return status_ = s;
  // Advanced only after the whole batch is written, so written_ never covers a partial write.
  written_ += pending_.size();
  pending_.clear();
  return status_;
}

rt::Status ImportRows::read(std::size_t first, std::size_t count, std::vector<ImportRow>& out) const {
  out.clear();
  if (first >= count_) return rt::Status::success();
  // Subtracting avoids the overflow that first + count could have: of 5000 rows, a batch from 4096
  // is held to 904.
  if (count > count_ - first) count = count_ - first;
  // Rows still waiting to be written are read from the file like the others.
  if (first + count > written_ && !flush().ok()) return status_;
  if (!status_.ok()) return status_;
  out.resize(count);
  char* to = reinterpret_cast<char*>(out.data());
  std::size_t left = count * sizeof(ImportRow);
  auto at = static_cast<off_t>(first * sizeof(ImportRow));
  while (left > 0) {
    // pread may return fewer bytes than asked, hence the loop, and it leaves the file offset
    // alone. End of file here means counted rows are missing, reported as EIO.
    const ssize_t n = ::pread(file_->fd(), to, left, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      out.clear();
      return rt::Status::systemError(n < 0 ? errno : EIO, "Reading", file_->path().string());
    }
    to += n;
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return rt::Status::success();
}

ImportRow ImportRows::operator[](std::size_t i) const {
  if (i >= count_) throw std::out_of_range("ZIP-tax row " + std::to_string(i) + " of " + std::to_string(count_));
  std::vector<ImportRow> one;
  if (const rt::Status s = read(i, 1, one); !s.ok()) throw std::runtime_error(s.message);
  return one.front();
}

ImportRows::const_iterator::const_iterator(const ImportRows* rows, std::size_t index) : rows_(rows), index_(index) {}

const ImportRow& ImportRows::const_iterator::operator*() const {
  // Index 4096 lies just past a batch of rows 0 to 4095 and loads the next. That replaces batch_,
  // so references from earlier dereferences end there.
  if (batch_.empty() || index_ < batchFirst_ || index_ >= batchFirst_ + batch_.size()) {
    batchFirst_ = index_;
    if (const rt::Status s = rows_->read(index_, kBatchRows, batch_); !s.ok()) throw std::runtime_error(s.message);
    if (batch_.empty()) throw std::out_of_range("ZIP-tax row " + std::to_string(index_) + " read past the end");
  }
  return batch_[index_ - batchFirst_];
}

ImportRows::const_iterator& ImportRows::const_iterator::operator++() {
  ++index_;
  return *this;
}

}  // namespace kesm2::tax
