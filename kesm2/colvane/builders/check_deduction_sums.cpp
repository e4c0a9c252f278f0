// The checks' deduction sums read ahead.
#include "kesm2/colvane/builders/check_deduction_sums.h"

#include <algorithm>

#include "platform/kesdata/files/prtded.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/fields_scan.h"

namespace kesm2 {
namespace {

using kesdata::PRTDED_Record;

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
  // Per deduction number, found at its first line and then looked up by the number: its column among the
  // wanted sums (-1: none), and whether its lines are 401K lines.
  constexpr std::int8_t kUnknown = -2;
  std::vector<std::int8_t> column(std::size_t{1} << 16, kUnknown);
  auto columnOf = [&](rt::UShort number) {
    std::int8_t& known = column[number];
    if (known != kUnknown) return int{known};
    known = -1;
    if (const auto at = place.find(number); at != place.end()) {
      const auto wantedAt = std::find(wanted.places.begin(), wanted.places.end(), at->second);
      if (wantedAt != wanted.places.end()) known = static_cast<std::int8_t>(wantedAt - wanted.places.begin());
    }
    return int{known};
  };
  std::vector<std::int8_t> code401K(wanted.sums401K ? std::size_t{1} << 16 : 0, kUnknown);
  auto is401KLine = [&](rt::UShort number) {
    std::int8_t& known = code401K[number];
    if (known == kUnknown) known = is401K(number) ? 1 : 0;
    return known == 1;
  };
  auto add = [&](std::size_t index, long long cents) { return !__builtin_add_overflow(cents_[index], cents, &cents_[index]); };
  bool sound = true;
  // Only the fields the sums need, into a record of this pass's own.
  PRTDED_Record line{};
  const rt::RecordLayout& layout = kesdata::PRTDED_DECL.layout;
  std::vector<int> fields = {layout.indexOf("TransID"), layout.indexOf("DedNumber"), layout.indexOf("Amount")};
  if (wanted.sums401K) fields.push_back(layout.indexOf("MatchAmount"));
  rt::FieldsScan lines(kesdata::PRTDED_DECL, fields, &line);
  while (sound && lines.next()) {
    if (at_.empty() || at_.back().first != line.TransID) {
      at_.emplace_back(line.TransID, static_cast<std::uint32_t>(cents_.size()));
      cents_.resize(cents_.size() + width_);
    }
    const std::size_t first = at_.back().second;
    if (const int c = columnOf(line.DedNumber); c >= 0) sound = add(first + static_cast<std::size_t>(c), centsOf(line.Amount.value()));
    if (wanted.sums401K && is401KLine(line.DedNumber))
      sound = sound && add(first + wanted.places.size(), centsOf(line.Amount.value())) &&
              add(first + wanted.places.size() + 1, centsOf(line.MatchAmount.value()));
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
