// A private temporary folder for one test, removed with everything in it at the end.
#pragma once
#include <string>
#include <string_view>

namespace support {

class TempDir {
 public:
  // Makes /tmp/kesm2-PURPOSE-XXXXXX; throws std::runtime_error when it cannot.
  explicit TempDir(std::string_view purpose);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // A name inside the folder: dir / "company.db".
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// While it lives, the private temporary folder cannot be used: TMPDIR names a folder in which the user's
// folder name is taken by a plain file, so every private temporary file is refused. TMPDIR is put back
// at the end.
class RefusedTempFolder {
 public:
  RefusedTempFolder();
  ~RefusedTempFolder();
  RefusedTempFolder(const RefusedTempFolder&) = delete;
  RefusedTempFolder& operator=(const RefusedTempFolder&) = delete;

 private:
  TempDir dir_{"refused-tmp"};
  bool hadTmpdir_ = false;
  std::string savedTmpdir_;
};

}  // namespace support
