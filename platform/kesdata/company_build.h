// A company data set being built: a private file beside company.db (".company.db.XXXXXX"), held under an
// exclusive lock while the build runs, renamed to company.db only when whole, and removed otherwise.
// Builds abandoned by a process that died (their lock gone with it) are removed when the next one starts.
#pragma once
#include <string>

namespace kesdata {

class CompanyBuild {
 public:
  // Makes the file in `dir`; throws CompanyError when it cannot be made (the message gives the cause).
  explicit CompanyBuild(const std::string& dir);
  // Removes the file (and SQLite's journal, log and shared memory beside it) unless it was placed.
  ~CompanyBuild();
  CompanyBuild(const CompanyBuild&) = delete;
  CompanyBuild& operator=(const CompanyBuild&) = delete;

  const std::string& path() const { return path_; }
  // Makes the file durable and renames it to `target`, never over an existing file: throws CompanyError
  // when `target` exists or the rename fails (the build is then removed).
  void place(const std::string& target);

 private:
  std::string dir_, path_;
  int fd_ = -1;  // holds the lock
  bool placed_ = false;
};

}  // namespace kesdata
