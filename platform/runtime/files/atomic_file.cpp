// Atomic replacement of files.
#include "platform/runtime/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <vector>

namespace rt {

namespace {

// The process's umask, read without changing it (umask() would race with other threads).
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  return 022;
}

void syncFolder(const std::filesystem::path& folder) {
  int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

AtomicWriter::AtomicWriter(std::filesystem::path target, bool ownerOnly)
    : target_(std::move(target)), ownerOnly_(ownerOnly) {
  std::filesystem::path folder = target_.parent_path();
  // A short name of its own, not the target's name with a suffix: a target whose name is near the
  // folder's 255-byte name limit must still get a temporary beside it.
  std::string pattern = (folder / ".kesm2-XXXXXX.tmp").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  fd_ = ::mkostemps(buf.data(), 4, O_CLOEXEC);
  if (fd_ < 0) {
    status_ = Status::systemError(errno, "Creating a temporary file for", target_.string());
    return;
  }
  temp_ = buf.data();
}

AtomicWriter::~AtomicWriter() {
  if (!committed_) abandon();
}

void AtomicWriter::abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

Status AtomicWriter::write(std::string_view data) {
  if (!status_.ok()) return status_;
  if (committed_ || fd_ < 0) return status_ = Status::refused("Writing " + target_.string() + ": already finished");
  while (!data.empty()) {
    ssize_t n = ::write(fd_, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return status_ = Status::systemError(errno, "Writing", target_.string());
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status::success();
}

Status AtomicWriter::commit() {
  if (committed_) return status_;
  if (!status_.ok() || fd_ < 0) {
    abandon();
    if (status_.ok()) status_ = Status::refused("Writing " + target_.string() + ": nothing to commit");
    return status_;
  }
  struct stat st {};
  mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~currentUmask());
  if (ownerOnly_) mode = S_IRUSR | S_IWUSR;
  if (::fchmod(fd_, mode) != 0) status_ = Status::systemError(errno, "Setting permissions of", target_.string());
  if (status_.ok() && ::fsync(fd_) != 0) status_ = Status::systemError(errno, "Flushing", target_.string());
  if (status_.ok()) {
    int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0) status_ = Status::systemError(errno, "Closing", target_.string());
  }
  if (status_.ok() && ::rename(temp_.c_str(), target_.c_str()) != 0)
    status_ = Status::systemError(errno, "Replacing", target_.string());
  if (!status_.ok()) {
    abandon();
    return status_;
  }
  committed_ = true;
  temp_.clear();
  syncFolder(target_.parent_path());
  return status_;
}

Status replaceFile(const std::filesystem::path& target, std::string_view contents, bool ownerOnly) {
  AtomicWriter w(target, ownerOnly);
  if (!w.ok()) return w.status();
  w.write(contents);
  return w.commit();
}

}  // namespace rt
