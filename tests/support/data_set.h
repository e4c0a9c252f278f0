// A fresh data set of the given file declarations in a private temporary folder, open for the process
// until the end of the test.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/store/filedecl.h"
#include "tests/support/temp_dir.h"

namespace support {

class TempDataSet {
 public:
  TempDataSet(std::string_view purpose, const std::vector<const rt::FileDecl*>& files);
  ~TempDataSet();  // closes the store
  TempDataSet(const TempDataSet&) = delete;
  TempDataSet& operator=(const TempDataSet&) = delete;

  const std::string& dir() const { return dir_.path(); }
  const std::string& db() const { return db_; }  // dir/company.db

 private:
  TempDir dir_;
  std::string db_;
};

}  // namespace support
