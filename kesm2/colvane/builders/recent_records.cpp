// Recent keyed reads, put back without reading again.
#include "kesm2/colvane/builders/recent_records.h"

#include <algorithm>

#include "platform/runtime/store/read_fields.h"

namespace kesm2 {
namespace {

// The minimum wins over the byte limit: records above 65,536 bytes are still kept 256 at a time.
// Only record bytes are counted, not the keys.
constexpr std::size_t kRecentRecordsAtLeast = 256;
constexpr std::size_t kRecentRecordsBytes = std::size_t{16} << 20;

}  // namespace

void RecentRecords::start(const rt::FileDecl& file) {
  file_ = &file;
  read_ = rt::bytesRead(file);
  // A record of 1,000 bytes allows 16,777 entries. The inner max avoids dividing by zero when no
  // bytes are kept.
  most_ = std::max(kRecentRecordsAtLeast, kRecentRecordsBytes / std::max<std::size_t>(read_.size(), 1));
  kept_.clear();
}

// On a miss the buffer is left untouched, and the caller has to read.
bool RecentRecords::restore(std::string_view key) {
  const auto known = kept_.find(key);
  if (known == kept_.end()) return false;
  read_.putBack(file_->buffer(), known->second.data());
  return true;
}

void RecentRecords::keep(std::string key) {
  if (kept_.size() >= most_) kept_.clear();
  std::vector<unsigned char> bytes(read_.size());
  read_.keep(bytes.data(), file_->buffer());
  kept_.insert_or_assign(std::move(key), std::move(bytes));
}

}  // namespace kesm2
