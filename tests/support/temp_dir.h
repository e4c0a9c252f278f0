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

}  // namespace support
