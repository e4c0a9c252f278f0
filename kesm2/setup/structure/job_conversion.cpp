// The lengthening of one job number or cost code.
#include "kesm2/setup/structure/job_conversion.h"

#include <algorithm>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

namespace {

constexpr std::string_view kJobCostTypes = "LMSEGB";

// Lengths, places and cuts count characters of the code page, as a STRING(n) holds them: "MÜLLER" is a job
// number of six.
std::size_t codeLength(std::string_view value) { return rt::charCount(rt::clipView(value)); }
bool blankCode(std::string_view value) { return codeLength(value) == 0; }

std::string clippedCode(std::string_view value) { return std::string(rt::clipView(value)); }

std::string cutCode(std::string_view value, int width) { return rt::fitted(value, static_cast<std::size_t>(std::max(width, 0))); }

// The value with blanks up to `size` characters, so that a place past its stored width reads as blanks.
std::string paddedCode(std::string_view value, std::size_t size) {
  const std::size_t count = rt::charCount(value);
  return count < size ? rt::fitted(value, size) : std::string(value);
}

// `count` characters of the value from character `from` (0 the first).
std::string characters(std::string_view value, std::size_t from, std::size_t count) {
  return rt::sub(value, static_cast<long>(from) + 1, static_cast<long>(count));
}

// The forms of rule J, without its tests.
std::string jobForm(std::string_view value, const JobLengthening& run) {
  if (run.jobAtEnd) return clippedCode(value) + clippedCode(run.jobString);
  return clippedCode(run.jobString) + std::string(value);
}

// The forms of rule T: in front the added characters before the value; behind, after the first old-codeLength
// characters, with the cost-type letter and the three characters after it kept.
std::string typedForm(std::string_view value, const JobLengthening& run) {
  if (!run.codeAtEnd) return clippedCode(run.codeString) + std::string(value);
  const std::size_t old = static_cast<std::size_t>(std::max(run.oldCostCodeLength, 0));
  const std::string whole = paddedCode(value, old + 4);
  return characters(whole, 0, old) + clippedCode(run.codeString) + characters(whole, old, 4);
}

// The forms of rule P: the added characters before the value or after the whole of it.
std::string wholeForm(std::string_view value, const JobLengthening& run) {
  if (run.codeAtEnd) return clippedCode(value) + run.codeString;
  return clippedCode(run.codeString) + std::string(value);
}

bool hasOldJobLength(std::string_view value, const JobLengthening& run) {
  return !blankCode(value) && codeLength(value) == static_cast<std::size_t>(run.oldJobLength);
}

std::optional<std::string> changedCode(std::string_view value, std::string result, int width) {
  result = cutCode(result, width);
  if (result == cutCode(value, width)) return std::nullopt;
  return result;
}

}  // namespace

std::optional<std::string> lengthenJobField(JobRule rule, std::string_view value, int width,
                                            const JobLengthening& run) {
  const bool jobs = run.jobDigitChange != 0;
  const bool codes = run.codeDigitChange != 0;
  const std::size_t oldCode = static_cast<std::size_t>(std::max(run.oldCostCodeLength, 0));
  switch (rule) {
    case JobRule::Job:
    case JobRule::DefaultJob:
      if (!jobs || !hasOldJobLength(value, run)) return std::nullopt;
      return changedCode(value, jobForm(value, run), width);
    case JobRule::PlainCode:
      if (!codes || codeLength(value) != oldCode) return std::nullopt;
      return changedCode(value, wholeForm(value, run), width);
    case JobRule::TypedCode:
      if (!codes || blankCode(value)) return std::nullopt;
      return changedCode(value, typedForm(value, run), width);
    case JobRule::WholeCode:
      if (!codes || blankCode(value)) return std::nullopt;
      return changedCode(value, wholeForm(value, run), width);
    case JobRule::MixedCode:
      if (!codes || blankCode(value)) return std::nullopt;
      if (run.codeAtEnd && codeLength(value) == oldCode) return changedCode(value, clippedCode(value) + clippedCode(run.codeString), width);
      return changedCode(value, typedForm(value, run), width);
    case JobRule::LedgerCode:
      if (!codes || rt::clipView(value) == "0000000000") return std::nullopt;
      if (run.codeAtEnd) return changedCode(value, clippedCode(value) + clippedCode(run.codeString), width);
      return changedCode(value, clippedCode(run.codeString) + std::string(value), width);
    case JobRule::PayrollCode: {
      if (!codes) return std::nullopt;
      const std::string whole = paddedCode(value, 14);
      const std::string front = run.codeAtEnd ? characters(whole, 0, oldCode) + run.codeString
                                              : clippedCode(run.codeString) + whole;
      return changedCode(value, cutCode(front, 10) + characters(whole, 10, 4), width);
    }
    case JobRule::SettingCode: {
      // The setting is converted in a working text of 14 characters.
      const std::string work = paddedCode(value, 14);
      const std::string letter = characters(work, oldCode, 1);
      if (!codes || blankCode(work) || codeLength(work) != oldCode + 1 || letter.size() != 1 ||
          kJobCostTypes.find(letter[0]) == std::string_view::npos)
        return std::nullopt;
      return changedCode(value, typedForm(work, run), width);
    }
  }
  return std::nullopt;
}

bool lengthenJobRange(std::string& from, std::string& to, int width, const JobLengthening& run) {
  if (run.jobDigitChange == 0 || (blankCode(from) && blankCode(to))) return false;
  if (codeLength(to) != static_cast<std::size_t>(run.oldJobLength)) return false;
  const std::string newFrom = cutCode(jobForm(from, run), width), newTo = cutCode(jobForm(to, run), width);
  const bool differ = newFrom != paddedCode(from, static_cast<std::size_t>(width)) || newTo != paddedCode(to, static_cast<std::size_t>(width));
  from = newFrom;
  to = newTo;
  return differ;
}

bool lengthenCostCodeRange(std::string& from, std::string& to, int width, const JobLengthening& run) {
  if (run.codeDigitChange == 0 || (blankCode(from) && blankCode(to))) return false;
  const std::string newFrom = cutCode(wholeForm(from, run), width), newTo = cutCode(wholeForm(to, run), width);
  const bool differ = newFrom != paddedCode(from, static_cast<std::size_t>(width)) || newTo != paddedCode(to, static_cast<std::size_t>(width));
  from = newFrom;
  to = newTo;
  return differ;
}

}  // namespace kesm2
