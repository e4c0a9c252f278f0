// A company data set being built: its records written with the plain statements before anything is kept
// between them (the sample's records name one another as they are made, in whatever order suits the
// making). Only the building of a new data set holds one.
#pragma once
#include <string>

#include "platform/runtime/store/guarded_writes.h"

namespace kesdata {

struct CompanyOptions;

class DataSetWrites {
 private:
  DataSetWrites() = default;
  friend void createCompany(const std::string& dir, const CompanyOptions& options);
  rt::RawWrites raw_;
};

}  // namespace kesdata
