// Key scans of a data file.
#include "kesm2/colvane/builders/row_source.h"

#include <stdexcept>
#include <string>

#include "kesm2/colvane/builders/record_source.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

// Walks a source's records one row per call. A detail source is flattened from main records and
// their rows into one run, while a key scan gives one record per call. open() makes the scan that
// next() steps; next() drops it at the end or on failure, so later calls just return false.
void RowSource::addLinkFields(std::vector<rt::FieldRef>& fields) {
  if (RecordSource* keyed = keyedSource(); keyed != nullptr && keyed != this) keyed->addLinkFields(fields);
}

bool DetailRowSource::next() {
  // A loop, because a main record may have no rows: with A empty and B holding two, the first two
  // calls both return on B.
  for (;;) {
    if (inMain_ && nextDetail()) return true;
    if (!nextMain()) return false;
    inMain_ = true;
  }
}

KeyScanSource::KeyScanSource(std::string_view file, std::string_view key) : file_(kesdata::findFile(file)) {
  if (file_ == nullptr) throw std::invalid_argument("no data file " + std::string(file));
  key_ = rt::keyOf(*file_, key);
  if (!key_.valid()) throw std::invalid_argument("no key " + std::string(key) + " of " + std::string(file));
}

KeyScanSource::~KeyScanSource() = default;

long long KeyScanSource::count() {
  opened_.open(*file_);
  return rt::RECORDS(*file_);
}

void KeyScanSource::open() {
  opened_.open(*file_);
  error_.clear();
  rt::CLEAR(*file_);
  scan_ = std::make_unique<rt::Scan>(key_);
}

bool KeyScanSource::next() {
  if (!scan_) return false;
  if (scan_->next()) return true;
  // The message is taken before the scan that holds it is destroyed.
  if (scan_->failed()) error_ = scan_->message("Reading");
  scan_.reset();
  return false;
}

void KeyScanSource::close() {
  scan_.reset();
  opened_.closeAll();
}

}  // namespace kesm2
