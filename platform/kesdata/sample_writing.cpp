// The sample writers' shared steps.
#include "platform/kesdata/sample_writing.h"

#include "platform/kesdata/company.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {

rt::Decimal sampleMoney(long long cents) { return rt::Decimal::fromUnscaled(cents, 2); }

void sampleCheck(std::string_view operation, const rt::FileDecl& file) {
  if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage(operation, file));
}

void sampleAdd(const rt::FileDecl& file) {
  rt::ADD(file);
  sampleCheck("Inserting", file);
}

SampleFiles::SampleFiles(std::initializer_list<const rt::FileDecl*> files) {
  for (const rt::FileDecl* f : files) {
    rt::OPEN(*f);
    if (rt::ErrorCode() == rt::kFileAlreadyOpen) continue;
    sampleCheck("Opening", *f);
    opened.push_back(f);
  }
}

SampleFiles::~SampleFiles() {
  for (const rt::FileDecl* f : opened) rt::CLOSE(*f);
}

}  // namespace kesdata
