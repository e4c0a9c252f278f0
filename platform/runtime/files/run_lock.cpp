// Locks that tell a live run's leftovers from a killed run's (run_lock.h).
#include "platform/runtime/files/run_lock.h"

#include <sys/file.h>
#include <sys/stat.h>

namespace rt {

namespace {

// Whether the open `fd` is what `path` leads to (not something put at the name after it was removed).
bool sameEntry(int fd, const std::filesystem::path& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool lockAsMade(int fd, const std::filesystem::path& path) { return ::flock(fd, LOCK_EX) == 0 && sameEntry(fd, path); }

bool takeAbandoned(int fd, const std::filesystem::path& path) {
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameEntry(fd, path);
}

}  // namespace rt
