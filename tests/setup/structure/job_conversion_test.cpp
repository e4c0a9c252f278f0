// The job-number and cost-code rules, case by case, in front and behind: which values have the old length,
// what they become, where CLIP applies, and the cut to the field's width.
#include <gtest/gtest.h>

#include "kesm2/setup/structure/job_conversion.h"
#include "platform/runtime/core/text.h"

namespace {

using kesm2::JobLengthening;
using kesm2::JobRule;

// Old job length 5 and old cost-code length 5, `jobs` and `codes` added in front or behind.
JobLengthening ruleCaseRun(std::string jobs, std::string codes, bool atEnd) {
  // Each digit change is the length of the text passed in, so an empty string gives 0 and that
  // kind of value must stay as it is. With "00" for jobs and "" for codes, jobDigitChange is 2 and
  // codeDigitChange is 0.
  JobLengthening run;
  run.oldJobLength = 5;
  run.jobDigitChange = static_cast<int>(jobs.size());
  run.jobString = jobs;
  // Once padded to ten, the string no longer tells how many characters were added; only the digit
  // change does, so that has to be taken from the unpadded argument.
  run.jobString.resize(10, ' ');
  run.jobAtEnd = atEnd;
  run.oldCostCodeLength = 5;
  run.codeDigitChange = static_cast<int>(codes.size());
  run.codeString = codes;
  run.codeString.resize(10, ' ');
  run.codeAtEnd = atEnd;
  return run;
}

// Padded to the field's width in characters, as the field holds it.
std::string ruleCasePadded(std::string s, int width) { return rt::fitted(s, static_cast<std::size_t>(width)); }

// Each case runs twice: once with the characters added to the kind of value its rule handles, and
// once with them added to the other kind, where no result may come back. Results are compared at
// the full width of the field, so a wrong number of trailing blanks fails too.
TEST(JobRules, EachRuleInFrontAndBehind) {
  struct RuleCase {
    const char* name;
    JobRule rule;
    // Counted in characters. It pads the input, is handed to the rule and pads the expected value.
    // For 12345 with 000000 behind, a width of 10 means the eleventh character is dropped.
    int width;
    const char* value;
    const char* added;
    bool atEnd;
    const char* expected;  // nullptr: left alone
  };
  // Two results traced: under TypedCode the characters go in after the fifth place whatever the
  // length, so 123L is taken as "123L " and becomes "123L 99". Under PayrollCode only the first
  // ten characters are lengthened: 12345 and its five blanks become 1234500 and three, and ABCD
  // keeps places 11 to 14.
  const RuleCase cases[] = {
      {"J: a job of the old length, in front", JobRule::Job, 10, "12345", "00", false, "0012345"},
      {"J: a job of the old length, behind", JobRule::Job, 10, "12345", "00", true, "1234500"},
      {"J: a three-character job stays", JobRule::Job, 10, "123", "00", true, nullptr},
      {"J: a blank job stays", JobRule::Job, 10, "", "00", false, nullptr},
      {"J: a job cut to its field", JobRule::Job, 10, "12345", "000000", true, "1234500000"},
      {"J: the images' 20-character owner", JobRule::Job, 20, "12345", "ABC", true, "12345ABC"},
      {"C: a plain code of the old length", JobRule::PlainCode, 10, "12345", "99", true, "1234599"},
      {"C: in front", JobRule::PlainCode, 10, "12345", "99", false, "9912345"},
      {"C: a four-character code stays", JobRule::PlainCode, 10, "1234", "99", true, nullptr},
      {"T: a typed code behind", JobRule::TypedCode, 14, "12345L", "99", true, "1234599L"},
      {"T: a typed code in front", JobRule::TypedCode, 14, "12345L", "99", false, "9912345L"},
      {"T: no length test, the letter's place kept", JobRule::TypedCode, 14, "123L", "99", true, "123L 99"},
      {"T: a blank code stays", JobRule::TypedCode, 14, "", "99", true, nullptr},
      {"T: a ten-character field takes the first ten", JobRule::TypedCode, 10, "12345L", "99999", true, "1234599999"},
      {"P: added behind the whole value", JobRule::WholeCode, 14, "12345L", "99", true, "12345L99"},
      {"P: in front", JobRule::WholeCode, 14, "12345L", "99", false, "9912345L"},
      {"M: a plain code of the old length behind", JobRule::MixedCode, 14, "12345", "0", true, "123450"},
      {"M: a typed code behind", JobRule::MixedCode, 14, "12345L", "0", true, "123450L"},
      {"M: in front", JobRule::MixedCode, 30, "12345L", "0", false, "012345L"},
      {"G: the zero code stays", JobRule::LedgerCode, 10, "0000000000", "00", true, nullptr},
      {"G: a blank code gains the characters", JobRule::LedgerCode, 10, "", "00", true, "00"},
      {"G: no length test", JobRule::LedgerCode, 10, "123", "00", false, "00123"},
      {"W: characters 11 to 14 kept, behind", JobRule::PayrollCode, 14, "12345     ABCD", "00", true, "1234500   ABCD"},
      {"W: characters 11 to 14 kept, in front", JobRule::PayrollCode, 14, "12345     ABCD", "00", false, "0012345   ABCD"},
      {"W: a blank code gains the characters", JobRule::PayrollCode, 14, "", "00", false, "00"},
      {"S: Distribute stays", JobRule::SettingCode, 14, "Distribute", "0", true, nullptr},
      {"S: an account stays", JobRule::SettingCode, 14, "1000-00-00", "0", true, nullptr},
      {"S: a plain code without a type letter stays", JobRule::SettingCode, 14, "123456", "0", true, nullptr},
      {"S: a typed code behind", JobRule::SettingCode, 14, "12345M", "0", true, "123450M"},
      {"S: the 12-character setting takes the first 12", JobRule::SettingCode, 12, "12345M", "0000000", true, "123450000000"},
      {"default job: a job of the old length", JobRule::DefaultJob, 10, "12345", "00", false, "0012345"},
      {"default job: another length stays", JobRule::DefaultJob, 10, "1234", "00", true, nullptr},
      // Lengths and places count characters: "Ü", "É" and "€" are one character each, of two or three bytes.
      {"J: five characters, one of two bytes", JobRule::Job, 10, "MÜLL1", "00", false, "00MÜLL1"},
      {"J: four characters of five bytes stay", JobRule::Job, 10, "MÜLL", "00", false, nullptr},
      {"J: cut to its field in characters", JobRule::Job, 10, "ÄÄÄÄÄ", "000000", true, "ÄÄÄÄÄ00000"},
      {"C: a code of five characters, one of two bytes", JobRule::PlainCode, 10, "0É100", "0", true, "0É1000"},
      {"C: five characters of fifteen bytes", JobRule::PlainCode, 10, "€€€€€", "0", false, "0€€€€€"},
      {"T: the letter's place counted in characters", JobRule::TypedCode, 14, "ÉÉÉÉÉL", "9", true, "ÉÉÉÉÉ9L"},
      {"W: characters 11 to 14 counted in characters", JobRule::PayrollCode, 14, "ÄÄÄÄÄ     ABCD", "00", true, "ÄÄÄÄÄ00   ABCD"},
      {"S: a typed code of wide characters", JobRule::SettingCode, 14, "€€€€€M", "0", true, "€€€€€0M"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bool jobRule = c.rule == JobRule::Job || c.rule == JobRule::DefaultJob;
    const JobLengthening run = ruleCaseRun(jobRule ? c.added : "", jobRule ? "" : c.added, c.atEnd);
    const auto result = kesm2::lengthenJobField(c.rule, ruleCasePadded(c.value, c.width), c.width, run);
    if (!c.expected) {
      // Streaming the dereferenced result is allowed here because gtest evaluates the message only
      // when the expectation fails, and then there is a value.
      EXPECT_FALSE(result.has_value()) << *result;
    } else {
      // This check is fatal because the next one dereferences the result; a failure ends the test,
      // and the cases after it do not run.
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(*result, ruleCasePadded(c.expected, c.width));
    }
    // Nothing added to this kind of value: every rule leaves it alone.
    const JobLengthening none = ruleCaseRun(jobRule ? "" : c.added, jobRule ? c.added : "", c.atEnd);
    // For example, 12345 under the Job rule has the old length, yet it must yield no value when
    // the 00 is added to cost codes only.
    EXPECT_FALSE(kesm2::lengthenJobField(c.rule, ruleCasePadded(c.value, c.width), c.width, none).has_value());
  }
}

// A range is lengthened in place: both bounds go in as variables the function may rewrite, and the
// returned flag tells whether it did.
TEST(JobRules, RangesOfTheCriteriaRecords) {
  struct RuleCase {
    const char* name;
    bool jobs;
    const char* from;
    const char* to;
    bool atEnd;
    const char* newFrom;  // nullptr: both stay
    const char* newTo;
  };
  // For jobs the to bound decides: 123 to 12345 becomes 1230 to 123450 although 123 is short,
  // while 12345 to 1234 stays although its from bound has the old length. A cost-code range needs
  // no such length, and its blank to bound becomes 0 when the from bound is filled.
  const RuleCase cases[] = {
      {"R: from 10000 to blank, one 0 behind", false, "10000", "", true, "100000", "0"},
      {"R: in front", false, "10000", "20000", false, "010000", "020000"},
      {"R: both blank stay", false, "", "", true, nullptr, nullptr},
      {"Q: a to bound of the old length takes both bounds", true, "123", "12345", true, "1230", "123450"},
      {"Q: a blank from bound becomes the characters", true, "", "12345", false, "0", "012345"},
      {"Q: a to bound of another length leaves both", true, "12345", "1234", true, nullptr, nullptr},
      {"Q: a blank to bound leaves both", true, "12345", "", true, nullptr, nullptr},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const JobLengthening run = ruleCaseRun(c.jobs ? "0" : "", c.jobs ? "" : "0", c.atEnd);
    std::string from = ruleCasePadded(c.from, 10), to = ruleCasePadded(c.to, 10);
    const bool changed = c.jobs ? kesm2::lengthenJobRange(from, to, 10, run) : kesm2::lengthenCostCodeRange(from, to, 10, run);
    EXPECT_EQ(changed, c.newFrom != nullptr);
    // Where no new value is given the old bound is expected back, so a case that stays also proves
    // that neither string was touched, beyond the flag being false.
    EXPECT_EQ(from, ruleCasePadded(c.newFrom ? c.newFrom : c.from, 10));
    EXPECT_EQ(to, ruleCasePadded(c.newTo ? c.newTo : c.to, 10));
  }
}

}  // namespace
