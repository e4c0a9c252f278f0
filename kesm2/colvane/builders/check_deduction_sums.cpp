// The checks' deduction sums read ahead.
#include "kesm2/colvane/builders/check_deduction_sums.h"

#include <algorithm>

#include "platform/kesdata/files/prtded.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/scan.h"

namespace kesm2 {
namespace {

using kesdata::PRTRD;

// A DECIMAL(15,2) in cents.
long long centsOf(const rt::Decimal& value) {
  return static_cast<long long>(value.scale() == 2 ? value.unscaled() : value.rounded(2).unscaled());
}

}  // namespace

void CheckDeductionSums::clear() {
  width_ = 0;
  at_ = {};
  cents_ = {};
}

bool CheckDeductionSums::read(const Wanted& wanted, const std::unordered_map<rt::UShort, unsigned>& place,
                              const std::function<bool(rt::UShort)>& is401K) {
  clear();
  width_ = wanted.places.size() + (wanted.sums401K ? 2 : 0);
  // Each deduction number's column among the wanted sums; -1: none.
  std::unordered_map<rt::UShort, int> column;
  auto columnOf = [&](rt::UShort number) {
    if (const auto known = column.find(number); known != column.end()) return known->second;
    int found = -1;
    if (const auto at = place.find(number); at != place.end()) {
      const auto wantedAt = std::find(wanted.places.begin(), wanted.places.end(), at->second);
      if (wantedAt != wanted.places.end()) found = static_cast<int>(wantedAt - wanted.places.begin());
    }
    column.emplace(number, found);
    return found;
  };
  std::unordered_map<rt::UShort, bool> code401K;
  auto add = [&](std::size_t index, long long cents) { return !__builtin_add_overflow(cents_[index], cents, &cents_[index]); };
  bool sound = true;
  rt::Scan lines(kesdata::PRTDED_DECL);
  while (sound && lines.next()) {
    if (at_.empty() || at_.back().first != PRTRD.TransID) {
      at_.emplace_back(PRTRD.TransID, static_cast<std::uint32_t>(cents_.size()));
      cents_.resize(cents_.size() + width_);
    }
    const std::size_t first = at_.back().second;
    if (const int c = columnOf(PRTRD.DedNumber); c >= 0) sound = add(first + static_cast<std::size_t>(c), centsOf(PRTRD.Amount.value()));
    if (wanted.sums401K) {
      auto known = code401K.find(PRTRD.DedNumber);
      if (known == code401K.end()) known = code401K.emplace(PRTRD.DedNumber, is401K(PRTRD.DedNumber)).first;
      if (known->second)
        sound = sound && add(first + wanted.places.size(), centsOf(PRTRD.Amount.value())) &&
                add(first + wanted.places.size() + 1, centsOf(PRTRD.MatchAmount.value()));
    }
    if (cents_.size() > UINT32_MAX - width_) sound = false;
  }
  if (!sound || lines.failed()) {
    clear();
    return false;
  }
  // Lines of one check apart in the file: the runs of one TransID summed into the first.
  if (!std::is_sorted(at_.begin(), at_.end(), [](const auto& a, const auto& b) { return a.first < b.first; }) ||
      std::adjacent_find(at_.begin(), at_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }) != at_.end()) {
    std::stable_sort(at_.begin(), at_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<rt::Long, std::uint32_t>> merged;
    std::vector<long long> cents;
    for (const auto& [transId, index] : at_) {
      if (merged.empty() || merged.back().first != transId) {
        merged.emplace_back(transId, static_cast<std::uint32_t>(cents.size()));
        cents.insert(cents.end(), cents_.begin() + index, cents_.begin() + index + static_cast<std::ptrdiff_t>(width_));
        continue;
      }
      for (std::size_t k = 0; k < width_; ++k)
        if (__builtin_add_overflow(cents[merged.back().second + k], cents_[index + k], &cents[merged.back().second + k])) {
          clear();
          return false;
        }
    }
    at_ = std::move(merged);
    cents_ = std::move(cents);
  }
  return true;
}

std::span<const long long> CheckDeductionSums::of(rt::Long transId) const {
  const auto found = std::lower_bound(at_.begin(), at_.end(), transId, [](const auto& a, rt::Long id) { return a.first < id; });
  if (found == at_.end() || found->first != transId) return {};
  return {cents_.data() + found->second, width_};
}

}  // namespace kesm2
