// The combined job-cost key and the entry mask.
#include "platform/kesdata/job_cost_key.h"

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesdata {

namespace {

// The part cut or padded to `width` characters, as rt::fitted makes it, written where it goes (a cost line's
// keys are made at every write of it).
void appendPadded(std::string& to, std::string_view part, std::size_t width) {
  const std::string_view kept = part.substr(0, rt::byteOffset(part, width));
  to += kept;
  if (const std::size_t count = rt::charCount(kept); count < width) to.append(width - count, ' ');
}

}  // namespace

std::string combinedJobCostKey(std::string_view job, std::string_view costCode, std::string_view costType,
                               std::string_view groupCode) {
  std::string key;
  key.reserve(24);
  appendPadded(key, job, 10);
  appendPadded(key, costCode, 10);
  appendPadded(key, costType, 1);
  appendPadded(key, groupCode, 3);
  return key;
}

std::string jobCostEntryMask(std::string_view costCode, std::string_view costType, std::string_view groupCode) {
  std::string mask(rt::clipView(costCode.substr(0, rt::byteOffset(costCode, 10))));
  appendPadded(mask, costType, 1);
  appendPadded(mask, groupCode, 3);
  mask.resize(rt::byteOffset(mask, 14));
  return mask;
}

}  // namespace kesdata
