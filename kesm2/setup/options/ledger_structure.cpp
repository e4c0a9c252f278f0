// The account-number structure's example and checks.
#include "kesm2/setup/options/ledger_structure.h"

namespace kesm2 {

// Turns three segment lengths into a sample number and reports the first length rule they break,
// keeping no state.
std::string accountStructureExample(int segment1, int segment2, int segment3) {
  // A negative length counts as 0, since the cast to size_t would make it huge.
  auto nines = [](int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), '9'); };
  return nines(segment1) + " " + nines(segment2) + " " + nines(segment3);
}

std::optional<SegmentLengthFault> segmentLengthFault(int segment1, int segment2, int segment3) {
  // Lengths 5, 2 and 3 total exactly 10 and pass; 5, 3 and 3 do not.
  if (segment1 + segment2 + segment3 > 10)
    return SegmentLengthFault{"The total of all segment lengths cannot exceed 10 digits", 1};
  if (segment2 == 0 && segment3 > 0)
    return SegmentLengthFault{"Segment 3 cannot contain a value if Segment 2 is set to 0", 2};
  return std::nullopt;
}

}  // namespace kesm2
