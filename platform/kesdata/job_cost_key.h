// The combined job-cost key that names a cost line: the key of JCCOST (JCC:RecordID) and the subsidiary code
// of a job's ledger line (GLT:SubsidiaryCode), text of 24.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kesdata {

// A key or mask as made, held in place: a cost line's are made at every write of it. Each part keeps at
// most 4 bytes a character (UTF-8's longest), then its blanks: 5 bytes a character of the key at most.
struct JobCostText {
  static constexpr std::size_t kMostBytesPerCharacter = 4;
  char bytes[24 * (kMostBytesPerCharacter + 1)];
  std::size_t size = 0;
  std::string_view view() const { return {bytes, size}; }
};

// Job number (10, as stored, trailing blanks kept) & cost code (10) & cost type (1) & group code (3): each
// part padded with blanks or cut to its width, so that the parts keep their places whatever their lengths.
JobCostText combinedJobCostKeyText(std::string_view job, std::string_view costCode, std::string_view costType,
                                   std::string_view groupCode);
std::string combinedJobCostKey(std::string_view job, std::string_view costCode, std::string_view costType,
                               std::string_view groupCode);

// The entry mask of a cost line (text of 14): CLIP(cost code) & cost type & group code, cut at 14.
JobCostText jobCostEntryMaskText(std::string_view costCode, std::string_view costType, std::string_view groupCode);
std::string jobCostEntryMask(std::string_view costCode, std::string_view costType, std::string_view groupCode);

}  // namespace kesdata
