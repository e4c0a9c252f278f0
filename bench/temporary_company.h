// A benchmark's company data set in a private temporary folder: made empty or as the sample, its rows
// written, and left open; closed and removed with the folder at the end.
//
//   bench::temporaryCompany("ledger", {.sample = true, .scale = rows});   // the run's company, removed at exit
//   bench::TemporaryCompany company("ziptax");                            // one company for a scope
#pragma once
#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/kesdata/company.h"

namespace bench {

class TemporaryCompany {
 public:
  // Makes /tmp/kesm2-bench-PURPOSE-XXXXXX, creates the company in its subfolder "co" with `options`
  // (left open) and has `write` add the benchmark's rows. Throws when the folder or the company cannot be
  // made; nothing is left behind then.
  explicit TemporaryCompany(std::string_view purpose, const kesdata::CompanyOptions& options = {},
                            const std::function<void()>& write = {})
      : purpose_(purpose) {
    // Always under /tmp: a long TMPDIR would push the company's path past the width of DATAPATH.
    const std::string pattern = "/tmp/kesm2-bench-" + purpose_ + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
      throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    folder_ = buffer.data();
    data_ = folder_ + "/co";
    try {
      kesdata::createCompany(data_, options);
      if (write) write();
    } catch (...) {
      remove();
      throw;
    }
  }
  ~TemporaryCompany() { remove(); }
  TemporaryCompany(const TemporaryCompany&) = delete;
  TemporaryCompany& operator=(const TemporaryCompany&) = delete;

  const std::string& purpose() const { return purpose_; }
  // The temporary folder, for the benchmark's own files beside the company.
  const std::string& folder() const { return folder_; }
  // The company's folder (the one holding company.db).
  const std::string& data() const { return data_; }

 private:
  void remove() {
    kesdata::closeCompany();
    std::error_code ignored;  // a folder that cannot be removed must not end the run
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string purpose_;
  std::string folder_;
  std::string data_;
};

// The run's company for `purpose`, made as a TemporaryCompany on the first call and left open. A later call
// with the same purpose keeps it (options and rows are not looked at again); one with another purpose closes
// and removes it first and makes the new one. The last is closed and removed at exit.
inline const TemporaryCompany& temporaryCompany(std::string_view purpose, const kesdata::CompanyOptions& options = {},
                                                const std::function<void()>& write = {}) {
  // A plain pointer, deleted by a handler registered after the first company is made: the handler then
  // runs before the store's own statics are destroyed.
  static TemporaryCompany* open = nullptr;
  static bool handlerRegistered = false;
  if (open && open->purpose() == purpose) return *open;
  delete open;
  open = nullptr;
  open = new TemporaryCompany(purpose, options, write);
  if (!handlerRegistered) {
    handlerRegistered = true;
    std::atexit([] {
      delete open;
      open = nullptr;
    });
  }
  return *open;
}

}  // namespace bench
