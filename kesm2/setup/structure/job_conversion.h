// The job-number and cost-code lengthening's rules for one value: which stored job numbers and cost codes
// have the old length, and what they become with the added characters in front or behind. Pure functions
// over fixed-width text: no file, no global. A rule answers the new value cut to the field's width, or
// nothing when it leaves the value alone.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/kesdata/structure_catalogues.h"

namespace kesm2 {

struct JobLengthening {
  int oldJobLength = 0;        // SavedJobIdLen
  int jobDigitChange = 0;      // JOBDIGITCHANGE: the characters added to job numbers (0: none)
  std::string jobString;       // JobString (10 characters, as typed)
  bool jobAtEnd = false;       // JOBLOCATION: 0 in front, 1 behind
  int oldCostCodeLength = 0;   // SavedCostCodeLen, the cost-type letter excluded
  int codeDigitChange = 0;     // CODEDIGITCHANGE
  std::string codeString;      // CodeString
  bool codeAtEnd = false;      // CODELOCATION
};

using kesdata::JobRule;  // how a field is held, and so lengthened

// Rules J, C, T, P, M, G, W, S and the default job for one field of `width` characters.
std::optional<std::string> lengthenJobField(JobRule rule, std::string_view value, int width,
                                            const JobLengthening& run);

// Rule Q, the payables criteria's job range: when a bound is not blank and the to bound has the old length,
// both bounds get the forms of rule J (a blank from bound becomes the added characters alone).
// Rule R, a criteria record's cost-code range: when a bound is not blank, both get the forms of rule P.
// Each answers whether the bounds changed; `from` and `to` are cut to `width`.
bool lengthenJobRange(std::string& from, std::string& to, int width, const JobLengthening& run);
bool lengthenCostCodeRange(std::string& from, std::string& to, int width, const JobLengthening& run);

}  // namespace kesm2
