#include "tests/support/temp_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace support {

TempDir::TempDir(std::string_view purpose) {
  // Always under /tmp: a long TMPDIR would push company paths past the width of DATAPATH.
  std::string pattern = "/tmp/kesm2-" + std::string(purpose) + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()))
    throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
  path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ignored;  // a folder that cannot be removed must not end the test program
  std::filesystem::remove_all(path_, ignored);
}

RefusedTempFolder::RefusedTempFolder() {
  std::ofstream(dir_ / ("kesm2-" + std::to_string(static_cast<unsigned long>(::getuid())))) << "not a folder";
  if (const char* old = std::getenv("TMPDIR")) {
    hadTmpdir_ = true;
    savedTmpdir_ = old;
  }
  ::setenv("TMPDIR", dir_.path().c_str(), 1);
}

RefusedTempFolder::~RefusedTempFolder() {
  if (hadTmpdir_) ::setenv("TMPDIR", savedTmpdir_.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

}  // namespace support
