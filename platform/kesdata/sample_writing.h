// What the sample company's writers share: writing a row or failing with the file's error, and keeping
// the files they write open while they write.
#pragma once
#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/filedecl.h"

namespace kesdata {

// An amount of cents.
rt::Decimal sampleMoney(long long cents);
// Throws CompanyError with the file's error text when the last statement failed.
void sampleCheck(std::string_view operation, const rt::FileDecl& file);
// ADD of the buffer's row, or CompanyError.
void sampleAdd(const rt::FileDecl& file);

// The USERDEF row of a kind of master record ("JCHeader", "ARCust" ...): the captions of its fifteen
// user-defined fields, every one named as a company that uses them names them.
void writeSampleCaptions(std::string_view kind, const std::array<const char*, 15>& captions);

// Opens files for as long as it lives; closes those it opened, so that one already open stays open.
struct SampleFiles {
  explicit SampleFiles(std::initializer_list<const rt::FileDecl*> files);
  ~SampleFiles();
  SampleFiles(const SampleFiles&) = delete;
  SampleFiles& operator=(const SampleFiles&) = delete;
  std::vector<const rt::FileDecl*> opened;
};

}  // namespace kesdata
