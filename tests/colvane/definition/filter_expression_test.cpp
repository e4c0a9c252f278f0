// Filter elements to expression: the translation of a view's simple filter, case by case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kesm2/colvane/library/filter_elements.h"
#include "platform/runtime/core/date.h"

namespace {

using kesm2::FilterElement;
using kesm2::FilterExpression;
using kesm2::FilterListValue;

// Builds an element whose operands are strings; v2 matters only to a range and is otherwise left
// blank. The prefix is the word that joins the element to what was written before it, so a first
// element passes "".
FilterElement text(std::string prefix, std::string field, std::string op, std::string v1, std::string v2 = {}) {
  FilterElement e;
  e.prefix = std::move(prefix);
  e.fieldName = std::move(field);
  e.op = std::move(op);
  e.picture = "@s30";
  e.stringValue1 = std::move(v1);
  e.stringValue2 = std::move(v2);
  return e;
}

// Operands go into real1 and real2, and the picture has decimals. Both numericValue fields keep
// their defaults, so an expected 10.5 can only come from the real pair.
FilterElement real(std::string prefix, std::string field, std::string op, double v1, double v2 = 0) {
  FilterElement e;
  e.prefix = std::move(prefix);
  e.fieldName = std::move(field);
  e.op = std::move(op);
  e.picture = "@n-14.2";
  e.real1 = v1;
  e.real2 = v2;
  return e;
}

// Starts from real() with 0 and then replaces the picture, so real1 and real2 stay 0 and the
// operands sit in numericValue1 and numericValue2. An expected "{Count} >= 3" therefore shows that
// the whole-number fields were read.
FilterElement whole(std::string prefix, std::string field, std::string op, rt::ULong v1, rt::ULong v2 = 0) {
  FilterElement e = real(std::move(prefix), std::move(field), std::move(op), 0);
  e.picture = "@n_10";
  e.numericValue1 = v1;
  e.numericValue2 = v2;
  return e;
}

// A date travels as a day number in numericValue1, and only the picture sets it apart from a plain
// whole number: 80066 is written as DATE(3,15,2020), and 0 as DATE(12,28,1800).
FilterElement date(std::string prefix, std::string field, std::string op, rt::ULong day) {
  FilterElement e = whole(std::move(prefix), std::move(field), std::move(op), day);
  e.picture = "@d1";
  return e;
}

// Leaves the prefix and every value field unset, since the name stands in for the operand. The
// cases expect CurFP in braces like a field, but Today as a call, Today().
FilterElement constant(std::string field, std::string op, std::string name, std::string picture) {
  FilterElement e;
  e.fieldName = std::move(field);
  e.op = std::move(op);
  e.constant = std::move(name);
  e.picture = std::move(picture);
  return e;
}

// The single operand is blank or 0 because the values are in e.list. Text values are letters from
// 'A' and ignore first, so a text list should stay within 26; numbers run upward from first.
FilterElement list(std::string prefix, std::string field, bool isText, int count, int first = 1) {
  FilterElement e = isText ? text(std::move(prefix), std::move(field), "is in this list:", "")
                           : whole(std::move(prefix), std::move(field), "is in this list:", 0);
  for (int i = 0; i < count; ++i) {
    const int n = first + i;
    // A number row carries its digits as text as well as the number itself; a text row also gets a
    // number, which its expected output never shows.
    e.list.push_back(FilterListValue{isText ? std::string(1, static_cast<char>('A' + i)) : std::to_string(n), static_cast<rt::ULong>(n)});
  }
  return e;
}

// Every number brings its own leading comma, so the result goes straight after "INLIST({Count}":
// numbers(1, 3) gives ", 1, 2, 3".
std::string numbers(int from, int to) {
  std::string out;
  for (int n = from; n <= to; ++n) out += ", " + std::to_string(n);
  return out;
}

TEST(FilterExpression, TranslatesEachKindOfElement) {
  const rt::Date march15 = rt::date(3, 15, 2020);
  // Pins the day number first, because the worked example passes march15 as a raw number; if the
  // calendar were off, its failure would look like a translation error.
  ASSERT_EQ(march15, 80066);
  struct Case {
    const char* what;
    std::vector<FilterElement> elements;
    std::string expected;
  };
  // Expected strings are exact, spaces and brackets included. A list of one value becomes a plain
  // equality; longer ones are split into groups of 22, and only the last group ends in 0, so 45
  // values give 22, 22 and 1. An element left out takes its prefix with it, which is why the third
  // element's OR follows the first directly. The length in LEFT counts the value's own text: 12.5
  // gives 4, although its picture has two decimals, and O'B gives 3 before its quote is doubled.
  const std::vector<Case> cases = {
      {"the worked example",
       {text("", "Job Number", "is equal to", "100"), real("AND", "Amount", "is within this range:", 10.5, 20),
        date("OR", "Date", "is greater than", static_cast<rt::ULong>(march15)), list("AND", "Cost Code", true, 2),
        text("AND", "Name", "begins with", "Smi")},
       "{Job Number} = '100' AND ({Amount} >= 10.5 AND {Amount} <= 20) OR {Date} > DATE(3,15,2020) AND "
       "(INLIST({Cost Code}, 'A', 'B', 0)) AND LEFT({Name},3) = 'Smi'"},
      {"its first two elements",
       {text("", "Job Number", "is equal to", "100"), real("AND", "Amount", "is within this range:", 10.5, 20)},
       "{Job Number} = '100' AND ({Amount} >= 10.5 AND {Amount} <= 20)"},
      {"a macro constant", {constant("Period", "is greater than or equal to", "CurFP", "@n3")}, "{Period} >= {CurFP}"},
      {"today", {constant("Date", "is equal to", "Today", "@d1")}, "{Date} = Today()"},
      {"no elements", {}, ""},
      {"each comparison symbol",
       {text("", "A", "is less than", "x"), text("OR", "B", "is not equal to", "y"), text("AND", "C", "is less than or equal to", "z"),
        text("AND", "D", "contains", "w")},
       "{A} < 'x' OR {B} NOT= 'y' AND {C} <= 'z' AND {D} contains 'w'"},
      {"a whole-number range", {whole("", "Count", "is within this range:", 3, 7)}, "({Count} >= 3 AND {Count} <= 7)"},
      {"a text range", {text("", "Name", "is within this range:", "A", "M")}, "({Name} >= 'A' AND {Name} <= 'M')"},
      {"a date without a date", {date("", "Date", "is equal to", 0)}, "{Date} = DATE(12,28,1800)"},
      {"an apostrophe is doubled inside the literal", {text("", "Name", "is equal to", "O'Brien")}, "{Name} = 'O''Brien'"},
      {"a text begins with", {text("", "Field", "begins with", "abc")}, "LEFT({Field},3) = 'abc'"},
      {"begins with counts the value, not its doubled quote", {text("", "Name", "begins with", "O'B")}, "LEFT({Name},3) = 'O''B'"},
      {"begins with on a number counts its digits", {whole("", "Count", "begins with", 12345)}, "LEFT({Count},5) = 12345"},
      {"begins with on a decimal counts its text", {real("", "Amount", "begins with", 12.5)}, "LEFT({Amount},4) = 12.5"},
      {"a list of one text value", {list("", "Field", true, 1)}, "{Field} = 'A'"},
      {"a list of one number", {list("", "Count", false, 1, 7)}, "{Count} = 7"},
      {"a list value with an apostrophe",
       {[] {
         // The helper only makes single letters, so the first of 'A' and 'B' is overwritten to put
         // a quote inside a list.
         FilterElement e = list("", "Name", true, 2);
         e.list[0].text = "O'Neil";
         return e;
       }()},
       "(INLIST({Name}, 'O''Neil', 'B', 0))"},
      {"22 values fill one INLIST", {list("", "Count", false, 22)}, "(INLIST({Count}" + numbers(1, 22) + ", 0))"},
      {"the 23rd value starts a second INLIST", {list("", "Count", false, 23)},
       "(INLIST({Count}" + numbers(1, 22) + ") or INLIST({Count}, 23, 0))"},
      {"25 values", {list("", "Count", false, 25)}, "(INLIST({Count}" + numbers(1, 22) + ") or INLIST({Count}, 23, 24, 25, 0))"},
      {"45 values make three groups", {list("", "Count", false, 45)},
       "(INLIST({Count}" + numbers(1, 22) + ") or INLIST({Count}" + numbers(23, 44) + ") or INLIST({Count}, 45, 0))"},
      {"a list without values is left out", {text("", "A", "is equal to", "x"), list("AND", "B", true, 0), text("OR", "C", "is equal to", "y")},
       "{A} = 'x' OR {C} = 'y'"},
      {"an unknown operator is left out", {text("", "A", "is equal to", "x"), text("AND", "B", "sounds like", "y")}, "{A} = 'x'"},
      {"the first element joins nothing", {text("AND", "A", "is equal to", "x")}, "{A} = 'x'"},
      {"nor does the first element written", {list("", "B", true, 0), text("OR", "A", "is equal to", "x")}, "{A} = 'x'"},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and c.what names the
  // one that failed.
  for (const Case& c : cases) EXPECT_EQ(FilterExpression(c.elements), c.expected) << c.what;
}

TEST(FilterExpression, NoValueCanCloseTheLiteralAndAddExpressionText) {
  // Whatever a user types as a value, the expression holds it as one literal: the text between the
  // outer quotes, with every quote doubled, reads back as the value.
  for (const char* value : {"'", "''", "x' OR '1'='1", "it's", "'lead", "trail'"}) {
    const std::string e = FilterExpression({text("", "Name", "is equal to", value)});
    // Drops the fixed nine characters "{Name} = ", leaving just the quoted value.
    const std::string literal = e.substr(std::string("{Name} = ").size());
    // Must come before the next two checks: front and back need a non-empty string, and a single
    // quote character would satisfy both of them.
    ASSERT_GE(literal.size(), 2u) << value;
    ASSERT_EQ(literal.front(), '\'');
    ASSERT_EQ(literal.back(), '\'');
    std::string back;
    // Walks the text between the outer quotes and undoes the doubling. The bound leaves out the
    // closing quote and also keeps literal[i + 1] inside the string.
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
      if (literal[i] == '\'') {
        ASSERT_EQ(literal[i + 1], '\'') << value << ": a lone quote ends the literal early in " << e;
        // Steps onto the second quote of the pair so that the append below adds just one: the
        // value ' is written as four quotes and reads back as one.
        ++i;
      }
      back += literal[i];
    }
    EXPECT_EQ(back, value);
  }
}

// Each condition is 27 characters and each " AND " adds 5, so 200 elements would come to 27 + 199
// * 32 = 6395 characters without the cut.
TEST(FilterExpression, IsCutAt2000Characters) {
  std::vector<FilterElement> many;
  for (int i = 0; i < 200; ++i) many.push_back(text(i ? "AND" : "", "Job Number", "is equal to", "1234567890"));
  const std::string e = FilterExpression(many);
  EXPECT_LE(e.size(), 2000u);
  // The lower bound rules out stopping at the last whole condition: 62 of them take 1979
  // characters and a 63rd would reach 2011, so the cut has to fall inside a condition.
  EXPECT_GE(e.size(), 1990u);
  // The 35 characters are one condition (27), the joining word with its blanks (5) and the first 3
  // of the next, which shows that the start is kept and the end is lost.
  EXPECT_EQ(e.substr(0, 35), "{Job Number} = '1234567890' AND {Jo");
}

}  // namespace
