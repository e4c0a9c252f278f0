// The walk over a file's records: SET once, then NEXT while the key's leading values hold.
#include "platform/runtime/store/scan.h"

#include <cctype>
#include <cstddef>
#include <cstring>

#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/schema.h"
#include "platform/runtime/store/thread_store.h"

namespace rt {

using store::SqlValue;

// The key's leading columns and the values they held when the scan started.
struct Scan::Prefix {
  struct Part {
    const store::Column* column;
    bool noCase;
    SqlValue value;
  };
  std::vector<Part> parts;
};

namespace {

bool sameText(const std::string& a, const std::string& b, bool noCase) {
  if (a.size() != b.size()) return false;
  if (!noCase) return a == b;
  // As SQLite's NOCASE, which the key's index uses: ASCII letters only.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool sameValue(const SqlValue& a, const SqlValue& b, bool noCase) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case SQLITE_INTEGER: return a.i == b.i;
    case SQLITE_FLOAT: return a.d == b.d;
    case SQLITE_NULL: return true;
    default: return sameText(a.s, b.s, noCase);
  }
}

}  // namespace

Scan::Scan(const Key& key) : ScanOutcome(*key.file), file_(*key.file), prefix_(std::make_unique<Prefix>()) {
  SET(key);
  error_ = ErrorCode();
}

Scan::Scan(const Key& key, int prefix) : ScanOutcome(*key.file), file_(*key.file), prefix_(std::make_unique<Prefix>()) { startAt(key, prefix, prefix); }

Scan::Scan(const Key& key, From from) : ScanOutcome(*key.file), file_(*key.file), prefix_(std::make_unique<Prefix>()) { startAt(key, from.components, 0, from.past); }

void Scan::startAt(const Key& key, int prefix, int checked, bool past) {
  const store::TableMap& map = store::tableMap(file_);
  const store::KeyMap& k = map.keys.at(static_cast<std::size_t>(key.index));
  void* record = file_.buffer();
  // The components after the prefix start at their first value in key order (the lowest, or the highest
  // for a descending one), so that the walk starts at the first record of the prefix; past it, at their
  // last value, so that it starts after the prefix's records.
  for (std::size_t i = 0; i < k.parts.size(); ++i) {
    const store::Column& column = map.columns.at(static_cast<std::size_t>(k.parts[i].column));
    if (static_cast<int>(i) < prefix) {
      if (static_cast<int>(i) < checked) prefix_->parts.push_back({&column, k.parts[i].noCase, store::columnValue(column, record)});
      continue;
    }
    store::clearColumn(column, record, k.parts[i].descending != past ? 1 : -1);
  }
  // The store's cursor ends with the prefix itself, so the record beyond it is never read.
  store::setWithin(key, checked);
  error_ = ErrorCode();
}

Scan::Scan(const rt::FileDecl& file) : ScanOutcome(file), file_(file), prefix_(std::make_unique<Prefix>()) {
  SET(file);
  error_ = ErrorCode();
}

Scan::~Scan() {
  // A scan left behind (the first record was all it wanted, or what it sought was found) lets go of the
  // data set: its cursor keeps where it stood, for a NEXT that goes on, but no longer holds the view of
  // the data set its reading began with, which every later read of the thread would otherwise share.
  if (!done_ && !error_) store::parkCursor(store::threadStore().file(file_));
}

bool Scan::inPrefix() const {
  const void* record = file_.buffer();
  for (const Prefix::Part& p : prefix_->parts)
    if (!sameValue(store::columnValue(*p.column, record), p.value, p.noCase)) return false;
  return true;
}

bool Scan::next() {
  if (done_ || error_) return false;
  NEXT(file_);
  const int code = ErrorCode();
  if (code == kRecordNotAvailable) {
    done_ = true;
    clearError();
    return false;
  }
  if (code) {
    keepError(file_);
    return false;
  }
  if (!inPrefix()) {
    done_ = true;
    return false;
  }
  ++count_;
  return true;
}

bool Scan::readOnlyWhere(const ReadCondition& condition) { return !done_ && !error_ && rt::readOnlyWhere(file_, condition); }

void ScanOutcome::keepError(const FileDecl& file) {
  error_ = ErrorCode();
  systemCode_ = FileErrorCode();
  systemText_ = FileError();
  failedFile_ = &file;
}

std::string ScanOutcome::message(std::string_view operation) const {
  if (!error_) return {};
  // The message is built from this walk's error, whatever statements ran since.
  const int code = ErrorCode();
  const int systemCode = FileErrorCode();
  const std::string systemText = FileError();
  if (error_ == kFileSystemError) postFileSystemError(systemCode_, systemText_);
  else postError(error_);
  std::string text = fileErrorMessage(operation, *failedFile_);
  if (code == kFileSystemError) postFileSystemError(systemCode, systemText);
  else postError(code);
  return text;
}

}  // namespace rt
