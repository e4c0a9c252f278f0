// The sample writers' shared steps.
#include "platform/kesdata/sample_writing.h"

#include <string>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/userdef.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {

// Gives the sample writers exact money values, store errors turned into CompanyError, and files
// that stay open while a SampleFiles object lives. Adding and opening both report through
// sampleCheck, which reads the current error code and so must directly follow the store call it
// checks.
rt::Decimal sampleMoney(long long cents) { return rt::Decimal::fromUnscaled(cents, 2); }

void sampleCheck(std::string_view operation, const rt::FileDecl& file) {
  if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage(operation, file));
}

void sampleAdd(const rt::FileDecl& file) {
  rt::ADD(file);
  sampleCheck("Inserting", file);
}

void writeSampleCaptions(std::string_view kind, const std::array<const char*, 15>& captions) {
  const SampleFiles files{&USERDEF_DECL};
  rt::CLEAR(USERDEF_DECL);
  USD.File = kind;
  // Field names count from 1: index 0 fills U1 and index 14 fills U15.
  for (std::size_t n = 0; n < captions.size(); ++n) rt::fieldOf(USD, "U" + std::to_string(n + 1)).setText(captions[n]);
  sampleAdd(USERDEF_DECL);
}

SampleFiles::SampleFiles(std::initializer_list<const rt::FileDecl*> files) {
  for (const rt::FileDecl* f : files) {
    rt::OPEN(*f);
    // A file that was already open is not recorded, so the destructor leaves it open for its
    // earlier user.
    if (rt::ErrorCode() == rt::kFileAlreadyOpen) continue;
    sampleCheck("Opening", *f);
    opened.push_back(f);
  }
}

SampleFiles::~SampleFiles() {
  for (const rt::FileDecl* f : opened) rt::CLOSE(*f);
}

}  // namespace kesdata
