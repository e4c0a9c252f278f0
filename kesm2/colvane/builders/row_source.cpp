// Key scans of a data file.
#include "kesm2/colvane/builders/row_source.h"

#include <stdexcept>
#include <string>

#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

KeyScanSource::KeyScanSource(std::string_view file, std::string_view key) : file_(kesdata::findFile(file)) {
  if (file_ == nullptr) throw std::invalid_argument("no data file " + std::string(file));
  key_ = rt::keyOf(*file_, key);
}

long long KeyScanSource::count() {
  if (!rt::isOpen(*file_)) {
    rt::OPEN(*file_);
    opened_ = rt::ErrorCode() == 0;
  }
  return rt::RECORDS(*file_);
}

void KeyScanSource::open() {
  if (!rt::isOpen(*file_)) {
    rt::OPEN(*file_);
    opened_ = rt::ErrorCode() == 0;
  }
  rt::CLEAR(*file_);
  rt::SET(key_);
}

bool KeyScanSource::next() {
  rt::NEXT(*file_);
  return rt::ErrorCode() == 0;
}

void KeyScanSource::close() {
  if (opened_) rt::CLOSE(*file_);
  opened_ = false;
}

}  // namespace kesm2
