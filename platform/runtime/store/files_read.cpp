// The files read on a thread while a FilesRead is in force (files_read.h).
#include "platform/runtime/store/files_read.h"

#include <algorithm>

#include "platform/runtime/core/str.h"

namespace rt {

namespace detail {
// Keeps a per-thread stack of scopes linked through outer_; a file read is noted by address in the
// innermost scope alone.
constinit thread_local FilesRead* filesReadInForce = nullptr;
}  // namespace detail

FilesRead::FilesRead() : outer_(detail::filesReadInForce) { detail::filesReadInForce = this; }

// Puts back the pointer saved at construction, so scopes must end in reverse order on the thread
// that made them.
FilesRead::~FilesRead() { detail::filesReadInForce = outer_; }

bool FilesRead::has(std::string_view label) const {
  return std::any_of(files_.begin(), files_.end(), [&](const FileDecl* f) { return equalNoCase(f->label, label); });
}

std::vector<std::string> FilesRead::labels() const {
  std::vector<std::string> out;
  for (const FileDecl* f : files_) out.emplace_back(f->label);
  return out;
}

void FilesRead::note(const FileDecl& file) {
  FilesRead* log = detail::filesReadInForce;
  if (!log) return;
  // A run of records from one file stops here, sparing the linear search below; reads A, A, B, A
  // leave A, B.
  if (!log->files_.empty() && log->files_.back() == &file) return;
  if (std::find(log->files_.begin(), log->files_.end(), &file) == log->files_.end()) log->files_.push_back(&file);
}

}  // namespace rt
