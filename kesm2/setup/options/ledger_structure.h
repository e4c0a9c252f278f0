// The structure of a ledger account number: three segments whose digits total at most 10, the second
// in use whenever the third is. The example the general-ledger options draw of it, and the checks.
#pragma once
#include <optional>
#include <string>

namespace kesm2 {

// "9" repeated for each segment's digits, the segments separated by a blank ("99999 99 999"; a segment of
// 0 digits gives nothing between its blanks).
std::string accountStructureExample(int segment1, int segment2, int segment3);

// A structure the ledger cannot hold: the text of its message and the segment (1 to 3) that takes the
// focus. The title of the message is kSegmentLengthsTitle.
struct SegmentLengthFault {
  std::string text;
  int segment;
};
inline constexpr const char* kSegmentLengthsTitle = "INVALID SEGMENT LENGTHS";
std::optional<SegmentLengthFault> segmentLengthFault(int segment1, int segment2, int segment3);

}  // namespace kesm2
