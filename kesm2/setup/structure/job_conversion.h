// The job-number and cost-code lengthening's rules for one value: which stored job numbers and cost codes
// have the old length, and what they become with the added characters in front or behind. Pure functions
// over fixed-width text: no file, no global. A rule answers the new value cut to the field's width, or
// nothing when it leaves the value alone.
#pragma once
#include <optional>
#include <string>
#include <string_view>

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

// How a field is lengthened.
enum class JobRule {
  Job,            // J: a job number of the old length
  PlainCode,      // C: a ten-character cost code of the old length
  TypedCode,      // T: a cost code followed by its cost-type letter
  WholeCode,      // P: a cost code in a fourteen-character field, added behind the whole value
  MixedCode,      // M: a plain cost code or a typed one
  LedgerCode,     // G: the transaction files' cost code; "0000000000" stays
  PayrollCode,    // W: the payroll detail's cost code, its characters 11 to 14 kept
  SettingCode,    // S: a company setting holding "Distribute", an account or a typed cost code
  DefaultJob,     // the purchase order's default job: a job number of the old length, as rule J
};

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
