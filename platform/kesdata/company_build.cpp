// Building a company data set under a temporary name.
#include "platform/kesdata/company_build.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kesdata/company.h"

namespace kesdata {

namespace {

const std::string kBuildPrefix = std::string(".") + kCompanyDatabase + ".";
const char* const kSqliteCompanions[] = {"-journal", "-wal", "-shm"};

void removeWithCompanions(const std::string& path) {
  for (const char* suffix : kSqliteCompanions) ::unlink((path + suffix).c_str());
  ::unlink(path.c_str());
}

bool endsWith(const std::string& s, const char* suffix) {
  std::size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Removes the builds in `dir` whose lock no process holds.
void removeAbandonedBuilds(const std::string& dir) {
  std::vector<std::string> builds;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name.rfind(kBuildPrefix, 0) != 0) continue;
      bool companion = false;
      for (const char* suffix : kSqliteCompanions) companion = companion || endsWith(name, suffix);
      if (!companion) builds.push_back(dir + "/" + name);
    }
    ::closedir(d);
  }
  for (const std::string& path : builds) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) removeWithCompanions(path);
    ::close(fd);
  }
}

bool sameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void syncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

CompanyBuild::CompanyBuild(const std::string& dir) : dir_(dir) {
  removeAbandonedBuilds(dir);
  // Made and locked; made again should an abandoned-build sweep of another process have removed it
  // between the two.
  for (int attempt = 0; fd_ < 0 && attempt < 3; ++attempt) {
    std::string pattern = dir + "/" + kBuildPrefix + "XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw CompanyError("cannot create a company data set in " + dir + " (" + std::strerror(errno) + ")");
    if (::flock(fd, LOCK_EX) == 0 && sameFile(fd, pattern)) {
      fd_ = fd;
      path_ = pattern;
      // As SQLite would make it: readable by the other stations' users, as the umask allows.
      mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd_, 0644 & ~mask);
    } else {
      ::close(fd);
    }
  }
  if (fd_ < 0) throw CompanyError("cannot create a company data set in " + dir + " (its temporary file was removed)");
}

CompanyBuild::~CompanyBuild() {
  if (!placed_) removeWithCompanions(path_);
  // Closed last: closing a descriptor drops the process's locks on the file, SQLite's among them, so
  // SQLite's connections are closed by now.
  ::close(fd_);
}

void CompanyBuild::place(const std::string& target) {
  if (::fsync(fd_) != 0) throw CompanyError("cannot save the company data set " + path_ + " (" + std::strerror(errno) + ")");
  // renameat2 with RENAME_NOREPLACE: a company.db made meanwhile by another station is never replaced.
  if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    int error = errno;
    if (error == EEXIST) throw CompanyError(dir_ + " already holds a company data set (" + std::string(kCompanyDatabase) + ")");
    throw CompanyError("cannot put the company data set in place as " + target + " (" + std::strerror(error) + ")");
  }
  placed_ = true;
  syncFolder(dir_);
}

}  // namespace kesdata
