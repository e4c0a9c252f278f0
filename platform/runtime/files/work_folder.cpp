// Private work folders held by a lock, and the removal of those that lost theirs (work_folder.h).
#include "platform/runtime/files/work_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/runtime/files/run_lock.h"
#include "platform/runtime/files/temp_file.h"

namespace rt {

namespace {

constexpr std::size_t kFolderRandomPart = 6;  // the XXXXXX of mkdtemp

}  // namespace

void removeAbandonedWorkFolders(const std::filesystem::path& base, std::string_view prefix) {
  const std::string head = std::string(prefix) + "-";
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == head.size() + kFolderRandomPart && name.starts_with(head)) candidates.push_back(it->path());
  }
  for (const auto& folder : candidates) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // Held: its run is alive. Free: the run that made it is gone (or has not locked it yet, and will
    // find it gone and make another).
    if (takeAbandoned(fd, folder)) std::filesystem::remove_all(folder, ec);
    ::close(fd);
  }
}

WorkFolder::WorkFolder(std::string_view prefix) {
  std::filesystem::path base;
  if (const Status st = privateTempFolder(base); !st.ok()) {
    error_ = st.message;
    return;
  }
  removeAbandonedWorkFolders(base, prefix);
  // Made and locked; made again should another run's removal have taken it between the two.
  for (int attempt = 0; attempt < 3 && lock_ < 0; ++attempt) {
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      error_ = "Making the folder " + pattern + ": " + std::strerror(errno);
      return;
    }
    const int fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (lockAsMade(fd, pattern)) {
      lock_ = fd;
      path_ = pattern;
      onSignal_ = std::make_unique<RemovedOnSignal>(path_);
    } else {
      ::close(fd);
    }
  }
  if (lock_ < 0) error_ = "Making a work folder in " + base.string() + ": it was removed as it was made";
}

WorkFolder::~WorkFolder() {
  std::error_code ec;  // nothing here can be reported any more; the folder is private to this run
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  // The lock goes last: until the folder is gone no other run takes it for abandoned.
  if (lock_ >= 0) ::close(lock_);
}

}  // namespace rt
