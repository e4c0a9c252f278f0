// Recent keyed reads, put back without reading again.
#include "kesm2/colvane/builders/recent_records.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/store/read_fields.h"

namespace kesm2 {
namespace {

constexpr std::size_t kRecentRecordsAtLeast = 256;
constexpr std::size_t kRecentRecordsBytes = std::size_t{16} << 20;

}  // namespace

void RecentRecords::start(const rt::FileDecl& file) {
  file_ = &file;
  runs_ = rt::bytesRead(file);
  bytes_ = 0;
  for (const auto& run : runs_) bytes_ += run.second;
  most_ = std::max(kRecentRecordsAtLeast, kRecentRecordsBytes / std::max<std::size_t>(bytes_, 1));
  kept_.clear();
}

bool RecentRecords::restore(std::string_view key) {
  const auto known = kept_.find(key);
  if (known == kept_.end()) return false;
  auto* record = static_cast<unsigned char*>(file_->buffer());
  const unsigned char* from = known->second.data();
  for (const auto& [offset, length] : runs_) {
    std::memcpy(record + offset, from, length);
    from += length;
  }
  return true;
}

void RecentRecords::keep(std::string key) {
  if (kept_.size() >= most_) kept_.clear();
  const auto* record = static_cast<const unsigned char*>(file_->buffer());
  std::vector<unsigned char> bytes(bytes_);
  unsigned char* to = bytes.data();
  for (const auto& [offset, length] : runs_) {
    std::memcpy(to, record + offset, length);
    to += length;
  }
  kept_.insert_or_assign(std::move(key), std::move(bytes));
}

}  // namespace kesm2
