// Replacing a file as one step: the new contents go to a temporary file in the same folder, which is
// flushed to disk and renamed over the old file. Readers see the old file or the new one, never a part;
// on any failure the old file is left as it was and the temporary file is removed.
//
// The temporary file (".kesm2-XXXXXX.tmp") is locked (flock) by its writer for as long as it lives. A
// process killed while writing leaves it behind unlocked: the first writer of a process in a folder
// removes such leftovers there, its user's own and no longer locked, never one that a live writer holds.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/core/status.h"

namespace rt {

class AtomicWriter {
 public:
  // Starts a replacement of `target` (a path already resolved; its folder must exist). A new file gets
  // the permissions the user's umask gives; an existing one keeps its own. An owner-only file (one that
  // holds a secret) is readable and writable by its owner alone, new or not.
  explicit AtomicWriter(std::filesystem::path target, bool ownerOnly = false);
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;
  ~AtomicWriter();  // without commit(), the temporary file is removed and the target is untouched

  bool ok() const { return status_.ok(); }
  const Status& status() const { return status_; }
  const std::filesystem::path& temporaryPath() const { return temp_; }

  // Appends bytes to the new contents; the first failure is kept and makes commit() fail.
  Status write(std::string_view data);
  // Flushes, closes and renames the new file over the target.
  Status commit();

 private:
  void abandon() noexcept;

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  bool committed_ = false;
  bool ownerOnly_ = false;
  Status status_;
};

// Replaces the file `target` (resolved as it stands) by `contents` through an AtomicWriter.
Status replaceFile(const std::filesystem::path& target, std::string_view contents, bool ownerOnly = false);
// Replaces the file `target` by a text file of `text`: every text file the library writes for people and
// other programs (an export, a spreadsheet's text) goes out through here, as valid UTF-8 (a stored value
// in the Windows code page read as that code page: rt::outgoingText).
Status replaceTextFile(const std::filesystem::path& target, std::string_view text);
// Replaces the file `target` by a copy of the file `source`, read and written piece by piece.
Status replaceFileByCopy(const std::filesystem::path& target, const std::filesystem::path& source,
                         bool ownerOnly = false);

// Removes the temporary files of writers that are gone from `folder` (see above); the writers of this
// process sweep a folder themselves the first time they write there.
void removeAbandonedTemporaries(const std::filesystem::path& folder);

}  // namespace rt
