// The deduction sums of every payroll check, read ahead in one pass over the deduction lines (PRTDED) in
// file order: a build that reads every check finds each check's sums by its TransID, where reading each
// check's lines by key would start a cursor per check.
//
// Rules kept here:
// - Only the sums asked for are kept, in cents: the places of the build's deduction list a column, the
//   filter or a formula reads (a deduction's place counts its lines of that number, a number listed twice
//   at its first place), and the sums of the 401K lines when asked.
// - The lines of a check may lie anywhere in the file: lines of one check apart are summed together.
// - A read error, or a sum beyond what cents in 64 bits hold, keeps nothing: the caller reads each check's
//   lines itself, as without the read-ahead.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/core/types.h"

namespace kesm2 {

class CheckDeductionSums {
 public:
  struct Wanted {
    std::vector<unsigned> places;  // places in the deduction list (1 to 20), each once
    bool sums401K = false;         // the 401K lines' amount and match
  };
  // Reads every line of PRTDED (open) in file order. `place` gives a deduction number's place, `is401K`
  // whether its code is "D" (asked only when the 401K sums are wanted). False when nothing was kept.
  bool read(const Wanted& wanted, const std::unordered_map<rt::UShort, unsigned>& place,
            const std::function<bool(rt::UShort)>& is401K);
  // A check's sums in cents: the wanted places in their order, then the 401K amount and match when
  // wanted; empty when the check has no line.
  std::span<const long long> of(rt::Long transId) const;
  void clear();

 private:
  std::size_t width_ = 0;                               // sums per check
  std::vector<std::pair<rt::Long, std::uint32_t>> at_;  // (TransID, first sum's index), by TransID
  std::vector<long long> cents_;
};

}  // namespace kesm2
