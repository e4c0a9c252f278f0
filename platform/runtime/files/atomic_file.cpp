// Atomic replacement of files.
#include "platform/runtime/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <set>
#include <vector>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/files/run_lock.h"

namespace rt {

namespace {

constexpr std::string_view kTempHead = ".kesm2-", kTempTail = ".tmp";
constexpr std::size_t kTempRandomPart = 6;  // the XXXXXX of mkostemps

bool isTemporaryName(std::string_view name) {
  return name.size() == kTempHead.size() + kTempRandomPart + kTempTail.size() && name.starts_with(kTempHead) &&
         name.ends_with(kTempTail);
}

// The first writer of the process in a folder sweeps it, once: a leftover comes only from a process that
// was killed, so one look a process is enough (what a writer killed later leaves is the next run's).
void sweepOnce(const std::filesystem::path& folder) {
  static std::mutex m;
  static std::set<std::filesystem::path> swept;
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, ec);
  if (ec) key = folder;
  {
    const std::lock_guard lock(m);
    if (!swept.insert(key).second) return;
  }
  removeAbandonedTemporaries(folder);
}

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

void removeAbandonedTemporaries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec))
    if (isTemporaryName(it->path().filename().string())) candidates.push_back(it->path());
  for (const auto& file : candidates) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // Held: its writer is alive. Free: the writer is gone (or has not locked it yet, and will find it
    // gone and make another).
    if (takeAbandoned(fd, file)) ::unlink(file.c_str());
    ::close(fd);
  }
}

AtomicWriter::AtomicWriter(std::filesystem::path target, bool ownerOnly)
    : target_(std::move(target)), ownerOnly_(ownerOnly) {
  std::filesystem::path folder = target_.parent_path();
  sweepOnce(folder);
  // A short name of its own, not the target's name with a suffix: a target whose name is near the
  // folder's 255-byte name limit must still get a temporary beside it. Made and locked; made again
  // should another process's sweep have taken it between the two.
  const std::string pattern = (folder / (std::string(kTempHead) + "XXXXXX" + std::string(kTempTail))).string();
  for (int attempt = 0; attempt < 3 && temp_.empty(); ++attempt) {
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = ::mkostemps(buf.data(), static_cast<int>(kTempTail.size()), O_CLOEXEC);
    if (fd < 0) {
      status_ = Status::systemError(errno, "Creating a temporary file for", target_.string());
      return;
    }
    if (lockAsMade(fd, buf.data())) {
      fd_ = fd;
      temp_ = buf.data();
    } else {
      ::close(fd);
    }
  }
  if (temp_.empty())
    status_ = Status::refused("Creating a temporary file for " + target_.string() + ": it was removed as it was made");
}

AtomicWriter::~AtomicWriter() {
  if (!committed_) abandon();
}

void AtomicWriter::abandon() noexcept {
  // Removed while still locked: no sweep of another process races this removal.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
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
  // Renamed while still open, so still locked: a sweep never takes the file between the flush and the
  // rename. Flushed, its closing has nothing left to lose.
  if (status_.ok() && ::rename(temp_.c_str(), target_.c_str()) != 0)
    status_ = Status::systemError(errno, "Replacing", target_.string());
  if (!status_.ok()) {
    abandon();
    return status_;
  }
  ::close(fd_);
  fd_ = -1;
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

Status replaceTextFile(const std::filesystem::path& target, std::string_view text) {
  return replaceFile(target, outgoingText(text));
}

Status replaceFileByCopy(const std::filesystem::path& target, const std::filesystem::path& source, bool ownerOnly) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return Status::systemError(errno ? errno : ENOENT, "Reading", source.string());
  AtomicWriter out(target, ownerOnly);
  std::vector<char> piece(1 << 20);  // a large file is never held in memory whole
  while (out.ok()) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    if (in.gcount() > 0) out.write(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
    if (!in) break;
  }
  if (in.bad()) return Status::systemError(EIO, "Reading", source.string());
  return out.commit();
}

}  // namespace rt
