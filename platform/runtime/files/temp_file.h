// Private temporary files: created with mkstemp in a folder of the current user only
// ($TMPDIR or /tmp, then "kesm2-<uid>", mode 0700), and removed when the TempFile goes out of scope.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/core/status.h"

namespace rt {

// The current user's private temporary folder, created when missing. Refused (status not ok) when the
// name exists but is not a folder owned by the user and closed to others: it is then never used.
Status privateTempFolder(std::filesystem::path& folder);

class TempFile {
 public:
  // Creates "<prefix>XXXXXX<suffix>" in the private temporary folder, open for reading and writing.
  explicit TempFile(std::string_view prefix = "kesm2", std::string_view suffix = "");
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();  // closes and removes the file (unless released)

  bool ok() const { return status_.ok(); }
  const Status& status() const { return status_; }
  const std::filesystem::path& path() const { return path_; }
  int fd() const { return fd_; }

  // Appends the bytes; a failure is kept in status().
  Status write(std::string_view data);
  // Closes the descriptor (the file stays until destruction), e.g. before another program reads it.
  Status close();
  // Keeps the file on disk: the TempFile no longer removes it. Returns its path.
  std::filesystem::path release();

 private:
  void discard() noexcept;

  std::filesystem::path path_;
  int fd_ = -1;
  Status status_;
};

}  // namespace rt
