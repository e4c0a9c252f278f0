// The combined job-cost key and the entry mask.
#include "platform/kesdata/job_cost_key.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesdata {

namespace {

// The bytes of the part's first `width` characters, at most 4 a character: all of any valid text; a longer
// run of bytes that are not text is cut there, so that a key of 24 characters fits its buffer.
std::size_t keptBytes(std::string_view part, std::size_t width) {
  return std::min(rt::byteOffset(part, width), width * JobCostText::kMostBytesPerCharacter);
}

// The part cut or padded to `width` characters, as rt::fitted makes it, written where it goes.
void appendPadded(JobCostText& to, std::string_view part, std::size_t width) {
  const std::string_view kept = part.substr(0, keptBytes(part, width));
  std::memcpy(to.bytes + to.size, kept.data(), kept.size());
  to.size += kept.size();
  if (const std::size_t count = rt::charCount(kept); count < width) {
    std::memset(to.bytes + to.size, ' ', width - count);
    to.size += width - count;
  }
}

}  // namespace

JobCostText combinedJobCostKeyText(std::string_view job, std::string_view costCode, std::string_view costType,
                                   std::string_view groupCode) {
  JobCostText key;
  appendPadded(key, job, 10);
  appendPadded(key, costCode, 10);
  appendPadded(key, costType, 1);
  appendPadded(key, groupCode, 3);
  return key;
}

std::string combinedJobCostKey(std::string_view job, std::string_view costCode, std::string_view costType,
                               std::string_view groupCode) {
  return std::string(combinedJobCostKeyText(job, costCode, costType, groupCode).view());
}

JobCostText jobCostEntryMaskText(std::string_view costCode, std::string_view costType, std::string_view groupCode) {
  JobCostText mask;
  const std::string_view code =
      rt::clipView(costCode.substr(0, keptBytes(costCode, 10)));
  std::memcpy(mask.bytes, code.data(), code.size());
  mask.size = code.size();
  appendPadded(mask, costType, 1);
  appendPadded(mask, groupCode, 3);
  mask.size = rt::byteOffset(mask.view(), 14);
  return mask;
}

std::string jobCostEntryMask(std::string_view costCode, std::string_view costType, std::string_view groupCode) {
  return std::string(jobCostEntryMaskText(costCode, costType, groupCode).view());
}

}  // namespace kesdata
