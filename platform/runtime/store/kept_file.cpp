// The process's descriptors of its database files, one per file (kept_file.h).
#include "platform/runtime/store/kept_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace rt::store {

namespace {

struct KeptDescriptor {
  int fd = -1;
  bool writable = false;
  long holders = 0;
  // Descriptors of the same file opened by a KeptFile that lost a race with another: closed only with the
  // kept one, since closing them earlier would let go of the process's locks on the file.
  std::vector<int> spares;
};

// Never destroyed: a data set still open as the program ends lets go of its KeptFile from the destructors of
// objects made before these.
std::mutex& keptMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::map<std::pair<unsigned long long, unsigned long long>, KeptDescriptor>& keptDescriptors() {
  static auto* kept = new std::map<std::pair<unsigned long long, unsigned long long>, KeptDescriptor>;
  return *kept;
}

}  // namespace

KeptFile::KeptFile(const std::string& path) {
  std::lock_guard lock(keptMutex());
  auto& kept = keptDescriptors();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    const auto it = kept.find({st.st_dev, st.st_ino});
    if (it != kept.end()) {
      ++it->second.holders;
      fd_ = it->second.fd;
      writable_ = it->second.writable;
      device_ = st.st_dev;
      inode_ = st.st_ino;
      return;
    }
  }
  // Not blocking: a name that another program made a FIFO must not stop the station.
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  bool writable = fd >= 0;
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    error_ = known ? EINVAL : errno;
    ::close(fd);  // no database file: nothing of the process locks it
    return;
  }
  device_ = st.st_dev;
  inode_ = st.st_ino;
  KeptDescriptor& entry = kept[{device_, inode_}];
  if (entry.holders > 0) {
    // The file was put in place of another between the look and the open: it is kept already.
    entry.spares.push_back(fd);
  } else {
    entry.fd = fd;
    entry.writable = writable;
  }
  ++entry.holders;
  fd_ = entry.fd;
  writable_ = entry.writable;
}

KeptFile::~KeptFile() {
  if (fd_ < 0) return;
  std::lock_guard lock(keptMutex());
  auto& kept = keptDescriptors();
  const auto it = kept.find({device_, inode_});
  if (it == kept.end() || --it->second.holders > 0) return;
  // Under the lock: a KeptFile of the same file made from now on opens it afresh, after this close.
  ::close(it->second.fd);
  for (const int spare : it->second.spares) ::close(spare);
  kept.erase(it);
}

}  // namespace rt::store
