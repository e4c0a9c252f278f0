// Private temporary files.
#include "platform/runtime/files/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace rt {

// Creates uniquely named files in a folder kept for the current user and ties each one's life to
// an object. The constructor has privateTempFolder make or check the folder, then opens the file.
// A failure there, or in a later write or close, stays in status_, and write does nothing more
// after it. Descriptor and path are given up separately: close drops only the descriptor, release
// drops both and leaves the file, and the destructor clears what is left.
Status privateTempFolder(std::filesystem::path& folder) {
  const char* env = std::getenv("TMPDIR");
  std::filesystem::path base = env && env[0] == '/' ? std::filesystem::path(env) : std::filesystem::path("/tmp");
  folder = base / ("kesm2-" + std::to_string(static_cast<unsigned long>(::getuid())));
  std::string name = folder.string();
  if (::mkdir(name.c_str(), 0700) != 0 && errno != EEXIST) return Status::systemError(errno, "Creating folder", name);
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link fails the directory test below even when it
  // points to a suitable folder. mkdir's EEXIST only says that something has the name.
  if (::lstat(name.c_str(), &st) != 0) return Status::systemError(errno, "Checking folder", name);
  // 077 masks the group and other bits: mode 0750 leaves 050 and is refused, 0700 leaves 0.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
    return Status::refused("The temporary folder " + name + " is not a private folder of this user");
  return Status::success();
}

TempFile::TempFile(std::string_view prefix, std::string_view suffix) {
  std::filesystem::path folder;
  status_ = privateTempFolder(folder);
  if (!status_.ok()) return;
  std::string pattern = (folder / std::string(prefix)).string() + "XXXXXX" + std::string(suffix);
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  // mkostemps writes the chosen name into buf, hence the writable, null-terminated copy; the
  // suffix length tells it where the XXXXXX ends.
  fd_ = ::mkostemps(buf.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd_ < 0) {
    status_ = Status::systemError(errno, "Creating temporary file", pattern);
    return;
  }
  path_ = buf.data();
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), status_(std::move(other.status_)) {
  // Without these resets the moved-from object's destructor would close and unlink the file this
  // one now owns.
  other.fd_ = -1;
  other.path_.clear();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    discard();
    path_ = std::move(other.path_);
    fd_ = other.fd_;
    status_ = std::move(other.status_);
    other.fd_ = -1;
    other.path_.clear();
  }
  return *this;
}

TempFile::~TempFile() { discard(); }

void TempFile::discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

Status TempFile::write(std::string_view data) {
  if (!status_.ok()) return status_;
  if (fd_ < 0) return status_ = Status::refused("The temporary file " + path_.string() + " is closed");
  while (!data.empty()) {
    ssize_t n = ::write(fd_, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return status_ = Status::systemError(errno, "Writing", path_.string());
    }
    // write may take only part of the data; the loop offers the rest again.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status::success();
}

Status TempFile::close() {
  if (fd_ >= 0 && ::close(fd_) != 0 && status_.ok()) status_ = Status::systemError(errno, "Closing", path_.string());
  // Cleared even when close failed, so the same descriptor number is not closed twice.
  fd_ = -1;
  return status_;
}

std::filesystem::path TempFile::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::filesystem::path p = std::move(path_);
  path_.clear();
  return p;
}

}  // namespace rt
