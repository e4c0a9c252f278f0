// The rule for one value: which values are accounts of the old length and what each becomes.
#include <gtest/gtest.h>

#include <vector>

#include "kesm2/setup/structure/account_conversion.h"
#include "platform/runtime/core/text.h"
#include "tests/setup/structure/account_fixture.h"

namespace {

using structure_test::ending;
using kesm2::AccountLengthening;
using kesm2::ExceptionEnding;
using kesm2::FieldTest;

// Drives the conversion of a single value through a table of cases. Each Case holds the parts of a
// lengthening rule, a field value with its width and field test, and the text that must result.
// The main test builds a fresh rule per case, fits the value to its width, calls lengthenedField()
// and compares the outcome, where an empty optional means that the field keeps its value. A
// second, smaller table covers the text of the added digits.
struct Case {
  const char* what;
  int oldLength;
  const char* added;
  bool atEnd;
  // The first matching row wins, so order matters: with 15 before 5, 123415 becomes 1234 + 015 =
  // 1234015, while 5 first would give 1234105.
  std::vector<ExceptionEnding> exceptions;  // in list order
  // With 5, a value of five characters and a cost-type letter, such as 12345L, is a cost code
  // although it is six long. It matters for FieldTest::CostCode.
  int costCodeLength;
  const char* value;
  // The result is held to 12 characters and to the field: 1234567890 + 000 loses its last zero at
  // width 12, and at width 24 the rest is blanks.
  int width;
  FieldTest test;
  const char* expected;  // nullptr: the field does not qualify and keeps its value
};

TEST(AccountConversion, FieldsOfTheOldLengthAreLengthenedAndNothingElse) {
  // The ending is replaced and no digits are added besides: 123455 becomes 12345 + 0005 =
  // 123450005.
  const std::vector<ExceptionEnding> fiveToFour{ending("5", "0005")};
  // The list as the exceptions window sorts it: 15 before 5.
  const std::vector<ExceptionEnding> fifteenAndFive{ending("15", "015"), ending("5", "05")};
  // A blank ending takes nothing off, so 123456 gets the 9 in place of the rule's added 0.
  const std::vector<ExceptionEnding> blankEnding{ending("", "9")};
  const std::vector<ExceptionEnding> tooLong{ending("1234567", "12345678")};
  const Case cases[] = {
      {"digits at the end", 6, "000", true, fiveToFour, 0, "123450", 12, FieldTest::None, "123450000"},
      {"exception ending replaces the last digit", 6, "000", true, fiveToFour, 0, "123455", 12, FieldTest::None, "123450005"},
      {"15 is tried before 5", 6, "0", true, fifteenAndFive, 0, "123415", 12, FieldTest::None, "1234015"},
      {"25 falls to the row of 5", 6, "0", true, fifteenAndFive, 0, "123425", 12, FieldTest::None, "1234205"},
      {"no ending matches", 6, "0", true, fifteenAndFive, 0, "123420", 12, FieldTest::None, "1234200"},
      {"a blank ending matches every account", 6, "0", true, blankEnding, 0, "123456", 12, FieldTest::None, "1234569"},
      {"an ending longer than the account never matches", 6, "00", true, tooLong, 0, "123456", 12, FieldTest::None, "12345600"},
      {"digits at the beginning", 6, "07", false, {}, 0, "123456", 12, FieldTest::None, "07123456"},
      {"five characters stay", 6, "000", true, {}, 0, "12345", 12, FieldTest::None, nullptr},
      {"seven characters stay", 6, "000", true, {}, 0, "1234567", 12, FieldTest::None, nullptr},
      {"blank stays", 6, "000", true, {}, 0, "", 12, FieldTest::None, nullptr},
      {"a word of the old length is converted like any value", 10, "00", true, {}, 0, "Distribute", 12, FieldTest::None, "Distribute00"},
      {"Distribute stays where the option may hold it", 10, "00", true, {}, 0, "Distribute", 12, FieldTest::Distribute, nullptr},
      {"an account in a Distribute option", 10, "00", true, {}, 0, "1234567890", 12, FieldTest::Distribute, "123456789000"},
      {"a cost code with its cost-type letter stays", 6, "000", true, {}, 5, "12345L", 14, FieldTest::CostCode, nullptr},
      {"burden letter B too", 6, "000", true, {}, 5, "12345B", 14, FieldTest::CostCode, nullptr},
      {"digits only in a cost-code option are an account", 6, "000", true, {}, 5, "123456", 14, FieldTest::CostCode, "123456000     "},
      {"the result is cut at 12", 10, "000", true, {}, 0, "1234567890", 12, FieldTest::None, "123456789000"},
      {"a 10-character field takes the first 10", 6, "00000", true, {}, 0, "123456", 10, FieldTest::None, "1234560000"},
      {"a 24-character field gets the 12 and blanks", 6, "00", true, {}, 0, "123456", 24, FieldTest::None, "12345600                "},
      {"text beyond 12 characters of a 24-character field", 6, "00", true, {}, 0, "123456      more", 24, FieldTest::None, nullptr},
      // Lengths, endings and cuts count characters: "Ä" is one character of two bytes.
      {"six characters, one of two bytes", 6, "00", true, {}, 0, "12345Ä", 12, FieldTest::None, "12345Ä00"},
      {"five characters of six bytes stay", 6, "00", true, {}, 0, "1234Ä", 12, FieldTest::None, nullptr},
      {"an ending of a two-byte character", 6, "0", true, {ending("Ä", "0Ä")}, 0, "12345Ä", 12, FieldTest::None, "123450Ä"},
      {"cut at 12 characters", 10, "000", true, {}, 0, "ÄÄÄÄÄÄÄÄÄÄ", 12, FieldTest::None, "ÄÄÄÄÄÄÄÄÄÄ00"},
      {"the cost-type letter after wide characters", 6, "000", true, {}, 5, "ÉÉÉÉÉL", 14, FieldTest::CostCode, nullptr},
  };
  for (const Case& c : cases) {
    AccountLengthening rule;
    rule.oldLength = c.oldLength;
    rule.addedDigits = c.added;
    rule.atEnd = c.atEnd;
    rule.exceptions = c.exceptions;
    rule.costCodeLength = c.costCodeLength;
    // Value and expected text are both filled with blanks to the field's width, so the table can
    // leave trailing blanks out.
    const std::string value = rt::fitted(c.value, static_cast<std::size_t>(c.width));
    const std::optional<std::string> got = kesm2::lengthenedField(value, c.width, c.test, rule);
    if (!c.expected) {
      // The message is built only when the check fails, so *got is not read from an empty
      // optional.
      EXPECT_FALSE(got.has_value()) << c.what << ": " << *got;
      continue;
    }
    const std::string expected = rt::fitted(c.expected, static_cast<std::size_t>(c.width));
    // This must be an ASSERT, since the next line reads *got. A failure here ends the test and
    // leaves the later cases unrun.
    ASSERT_TRUE(got.has_value()) << c.what;
    EXPECT_EQ(*got, expected) << c.what;
  }
}

// The count is a minimum width: 7 with three digits gives 007, while 123 with two stays 123 and is
// not cut.
TEST(AccountConversion, AddedDigitsTextFillsWithZerosToTheAddedCount) {
  struct {
    unsigned long number;
    int added;
    const char* text;
  } cases[] = {{7, 3, "007"}, {0, 2, "00"}, {0, 1, "0"}, {42, 2, "42"}, {123, 2, "123"}, {5, 1, "5"}};
  for (const auto& c : cases) EXPECT_EQ(kesm2::addedDigitsText(c.number, c.added), c.text) << c.number << "/" << c.added;
}

}  // namespace
