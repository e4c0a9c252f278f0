// Operators, functions and conversions of dynamic expressions, as tables of text and expected result.
#include <gtest/gtest.h>

#include "platform/runtime/core/clock.h"
#include "tests/runtime/expr/ledger_context.h"

// Evaluates small expression texts on the fixture's context and compares the result text exactly,
// so the way numbers are printed and the blanks that pad a text are part of what is checked. Most
// tests hand a table to expectAll, which also requires that no error came back. The expected
// values rest on what the fixture binds, such as CDsign -1, GLT:Amount 100, L -5 and S "Hello"
// padded to ten characters. The last tests cover the filter's pass or fail answer and check it
// against the text result.
RT_RECORD_LAYOUT(exprtest::GlTransRecord, EXPRTEST_GLT_FIELDS)

namespace {

using exprtest::ExprFixture;

struct Case {
  const char* text;
  const char* expected;
};

// Uses EXPECT rather than ASSERT, so one wrong row does not hide the rows after it, and a caller's
// clean-up still runs.
void expectAll(ExprFixture& f, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    rt::ExprResult r = f.ctx.evaluate(c.text);
    EXPECT_TRUE(r.ok()) << c.text << " failed: " << r.code() << " " << r.message() << " " << r.detail;
    EXPECT_EQ(r.text, c.expected) << c.text;
  }
}

class Eval : public ExprFixture {};

TEST_F(Eval, ReportWriterExpressions) {
  // In the ROUND row, 1234.56/5000 is 0.246912, which rounds to 0.2469 and gives 24.69 after the
  // multiplication. SUB(S,2) runs to the end of the padded field, so its result is nine characters
  // long.
  expectAll(*this, {
                       {"CDsign*GLT:Amount", "-100"},
                       {"CDsign*GLT:SubsidiaryQuantity", "-2.5"},
                       {"INLIST(X,'100','200',0)", "1"},
                       {"INSTRING('SMITH',UPPER(N),1,1)", "6"},
                       {"INSTRING('JONES',UPPER(N),1,1)", "0"},
                       {"LEN(CLIP(S))", "5"},
                       {"SUB(S,2)", "ello     "},
                       {"SUB(S,2,3)", "ell"},
                       {"DATE(12,31,2024)", "81818"},
                       {"GLT:JournalID='AR '", "1"},
                       {"GLT:JournalID='AR'", "1"},
                       {"GLT:JournalID='ar'", "0"},
                       {"ROUND(1234.56/5000,0.0001)*100", "24.69"},
                       {"UPPER(GLT:ACCOUNTNUMBER) = '1000-01'", "1"},
                       {"GLT:TransDate >= DATE(1,1,2024) AND GLT:TransDate <= DATE(12,31,2024)", "1"},
                   });
}

TEST_F(Eval, InlistPositionsCompareAsText) {
  struct Row {
    const char* x;
    const char* expected;
  };
  // The number 0 in the list is compared as the text "0", which is how X = "0" finds position 3.
  // "100.0" equals 100 as a number but not as text, so it is not found.
  for (Row row : {Row{"100", "1"}, Row{"200", "2"}, Row{"0", "3"}, Row{"300", "0"}, Row{"100.0", "0"}}) {
    v.x = row.x;
    EXPECT_EQ(eval("INLIST(X,'100','200',0)").text, row.expected) << row.x;
  }
}

TEST_F(Eval, ArithmeticIsExactDecimal) {
  // R is a binary real but enters the sum as the decimal 0.1, hence exactly 0.3. A remainder takes
  // the sign of the dividend, and text that is not a number counts as 0. 0.3^-40 guards the
  // precision of negative powers: 0.3^40 is about 1.2E-21, and cutting it to the decimals kept
  // before inverting would leave about ten good digits of the 25 expected.
  expectAll(*this, {
                       {"0.1 + 0.2", "0.3"},
                       {"R + 0.2", "0.3"},
                       {"1/4", "0.25"},
                       {"10/4*2", "5"},
                       {"7 % 3", "1"},
                       {"-7 % 3", "-1"},
                       {"2^10", "1024"},
                       {"2^-2", "0.25"},
                       {"ROUND(0.3^-40,0.0001)", "822526333996995908128.2058"},
                       {"10^-31", "0"},                            // below the last decimal kept
                       {"2^-200", "0"},
                       {"100.00", "100"},
                       {"1 - 1.50", "-0.5"},
                       {"Money * 2", "2469.12"},
                       {"'12' + '3'", "15"},
                       {"'abc' + 1", "1"},
                   });
}

TEST_F(Eval, Precedence) {
  // The rows are chosen so that another grouping gives another answer. 2^3^2 is (2^3)^2 = 64,
  // where grouping from the right would give 512. "1 + 2 & 3" adds first and then joins "3" and
  // "3". "1 XOR 1 AND 0" is 1 XOR 0; taken from the left it would be 0.
  expectAll(*this, {
                       {"1+2*3", "7"},
                       {"(1+2)*3", "9"},
                       {"2*3^2", "18"},
                       {"-2^2", "4"},  // unary minus binds tighter than ^
                       {"10-4-3", "3"},
                       {"2^3^2", "64"},
                       {"1 + 2 & 3", "33"},
                       {"'a' & 'b' = 'ab'", "1"},
                       {"1 OR 0 AND 0", "1"},  // AND before OR
                       {"0 AND 1 OR 1", "1"},
                       {"1 XOR 1 AND 0", "1"},
                       {"NOT 0 AND 0", "0"},   // NOT binds tightest
                       {"NOT (1 = 2)", "1"},
                   });
}

TEST_F(Eval, ComparisonsGiveOneOrZero) {
  // A ~ or NOT before a comparison negates it: "2 ~< 3" asks whether 2 is not less than 3, so it
  // gives 0. Trailing blanks do not count, so 'ab' and 'ab ' are equal and neither is less.
  expectAll(*this, {
                       {"3 = 3", "1"},       {"3 <> 4", "1"},       {"3 NOT= 3", "0"},   {"3 not = 4", "1"},
                       {"3 ~= 3", "0"},      {"2 < 3", "1"},        {"3 > 2", "1"},      {"2 <= 2", "1"},
                       {"2 >= 3", "0"},      {"2 =< 2", "1"},       {"3 => 2", "1"},     {"2 ~< 3", "0"},
                       {"2 ~> 3", "1"},      {"2 NOT< 3", "0"},     {"2 NOT> 3", "1"},   {"'abc' < 'abd'", "1"},
                       {"'ABC' = 'abc'", "0"}, {"'ab' = 'ab   '", "1"}, {"'ab' < 'ab '", "0"}, {"S = 'Hello'", "1"},
                   });
}

// A text against a number: numerically when the text is numeric text, else as texts.
TEST_F(Eval, TextAgainstNumber) {
  // '1e3' is not taken as numeric text, so it is compared with "1000" as text and differs. Blanks
  // around a number do not stop it from being numeric.
  expectAll(*this, {
                       {"'10' = 10.0", "1"},
                       {"'  12 ' = 12", "1"},
                       {"X = 100", "1"},
                       {"'9' < 10", "1"},   // numerically; as texts '9' > '10'
                       {"'abc' = 5", "0"},
                       {"'abc' > 5", "1"},  // as texts: 'a' after '5'
                       {"'' = 0", "0"},     // blank is not numeric text
                       {"'1e3' = 1000", "0"},
                   });
}

TEST_F(Eval, LogicalOperatorsAndTruth) {
  // A number is false when its value is zero, a text only when it is blank or "0". So the number
  // 0.00 is false while the text '0.00' is true, and NOT '0.00' gives 0.
  expectAll(*this, {
                       {"NOT 0", "1"},          {"~1", "0"},          {"NOT ''", "1"},     {"NOT 'abc'", "0"},
                       {"NOT '0'", "1"},        {"NOT '0.00'", "0"},  {"'x' AND 1", "1"},  {"0.00 OR 0", "0"},
                       {"1 and 1", "1"},        {"1 Or 0", "1"},      {"1 xor 0", "1"},    {"S AND N", "1"},
                   });
}

TEST_F(Eval, BoundTypesReadAsTheirValues) {
  // US and UL hold values too large for signed types of their size, so a signed read would turn
  // them negative. Dates and times come back as plain numbers, and S keeps its padding until CLIP
  // removes it.
  expectAll(*this, {
                       {"B", "200"},
                       {"US", "65535"},
                       {"L", "-5"},
                       {"UL", "4000000000"},
                       {"D", "81818"},
                       {"T", "4500001"},
                       {"R", "0.1"},
                       {"Money", "1234.56"},
                       {"GLT:Amount", "100"},
                       {"GLT:FiscalPeriod", "3"},
                       {"S", "Hello     "},
                       {"S & '!'", "Hello     !"},
                       {"CLIP(S) & '!'", "Hello!"},
                       {"CDsign", "-1"},
                   });
}

TEST_F(Eval, TextFunctions) {
  // LEN(123.50) is 5 because the number first becomes the text "123.5". INSTRING returns the
  // number of the step that matched: in steps of 2, 'cd' is found at the second, though it starts
  // at character 3. LEFT without a length moves the leading blanks to the end and keeps the width.
  expectAll(*this, {
                       {"CLIP('ab  ')", "ab"},       {"LEN('ab  ')", "4"},          {"LEN(123.50)", "5"},
                       {"SUB('abcdef',-2,2)", "ef"}, {"SUB('abc',5,2)", ""},         {"SUB('abc',2,99)", "bc"},
                       {"LEFT('  ab',3)", "ab "},    {"LEFT('  ab')", "ab  "},       {"LEFT(N,4) = 'John'", "1"},
                       {"RIGHT('ab  ',4)", "  ab"},  {"UPPER('abc')", "ABC"},        {"LOWER('AbC')", "abc"},
                       {"ALL('ab',5)", "ababa"},     {"NUMERIC('12.5')", "1"},       {"NUMERIC('1x')", "0"},
                       {"VAL('A')", "65"},           {"CHR(66)", "B"},               {"INSTRING('c','abcabc',1,4)", "6"},
                       {"INSTRING('x','abc')", "0"}, {"INSTRING('cd','abcdef',2,1)", "2"},
                       {"\"say \"\"hi\"\"\"", "say \"hi\""}, {"'it''s'", "it's"},
                   });
}

TEST_F(Eval, NumberAndDateFunctions) {
  rt::setTestClock(80066, 4500001);  // 15 March 2020, 12:30
  // The first AGE row stops one day before the 30th birthday, so it gives 29; with one argument
  // the age is taken at the test clock's date. Month 13 of 2024 rolls over to January 2025, one
  // day after 81818. CHOOSE takes its last choice when the index is too high, and also for the 0
  // of a false condition. Halves round away from zero, and a rounding unit of 0 leaves the number
  // as it is.
  expectAll(*this, {
                       {"ABS(-3.5)", "3.5"},        {"INT(-3.7)", "-3"},          {"INT(3.7)", "3"},
                       {"ROUND(2.345,0.01)", "2.35"}, {"ROUND(-2.5,1)", "-3"},    {"ROUND(1234,100)", "1200"},
                       {"ROUND(5,0)", "5"},         {"YEAR(D)", "2024"},          {"MONTH(D)", "12"},
                       {"DAY(D)", "31"},            {"DATE(13,1,2024)", "81819"}, {"DATE(12,28,1800)", "0"},
                       {"TODAY()", "80066"},        {"Today() = DATE(3,15,2020)", "1"}, {"CLOCK()", "4500001"},
                       {"AGE(DATE(6,15,1990),DATE(6,14,2020))", "29"}, {"AGE(DATE(3,15,2000))", "20"},
                       {"CHOOSE(2,'a','b','c')", "b"}, {"CHOOSE(9,'a','b','c')", "c"},
                       {"CHOOSE(1>0,'yes','no')", "yes"}, {"CHOOSE(1<0,'yes','no')", "no"},
                   });
  // The test clock is set outside the fixture, so it would otherwise stay in force for tests that
  // run later.
  rt::clearTestClock();
}

TEST_F(Eval, PicturesFormatAndDeformat) {
  // A picture may be written bare or as a quoted text. DEFORMAT returns text, so "1234.50" keeps
  // its last zero until the addition turns it into a number. FORMAT fills the picture's width with
  // leading blanks, which LEFT and CLIP together remove.
  expectAll(*this, {
                       {"FORMAT(1234.5, @n10.2)", "  1,234.50"},
                       {"FORMAT(1234.5,'@n10.2')", "  1,234.50"},
                       {"CLIP(LEFT(FORMAT(GLT:Amount * CDsign, @n-12.2)))", "-100.00"},
                       {"FORMAT(D, @d2)", "12/31/2024"},
                       {"FORMAT(S, @s3)", "Hel"},
                       {"DEFORMAT('1,234.50')", "1234.50"},
                       {"DEFORMAT('12/31/2024', @d2)", "81818"},
                       {"DEFORMAT('1,234.50', @n10.2) + 1", "1235.5"},
                   });
}

TEST_F(Eval, NamesAndFunctionsIgnoreCase) {
  expectAll(*this, {
                       {"glt:amount * cdsign", "-100"},
                       {"clip(s)", "Hello"},
                       {"Sub(s,1,2)", "He"},
                       {"InList(x,'1','100')", "2"},
                   });
}

// The filter path and the text path agree, and "0" or blank fails a filter.
TEST_F(Eval, FilterTestAgreesWithPasses) {
  // The list pairs look-alikes: the number 0.00 becomes the text "0" and fails, while the text
  // '0.00' passes. SUB(S,6) is the blank padding after "Hello" and fails as well.
  for (const char* text : {"1", "0", "''", "'   '", "'0'", "'0  '", "' 0'", "'0.00'", "'-1'", "'False'", "S",
                           "0.00", "2 > 1", "GLT:Amount - 100", "SUB(S,6)"}) {
    rt::Expression e(text, ctx);
    // Starts as true, so a failing filter is seen only if test really writes its answer.
    bool pass = true;
    ASSERT_EQ(e.test(pass), rt::ExprError::None) << text;
    EXPECT_EQ(pass, rt::passes(e.evaluate().text)) << text;
  }
}

TEST(Passes, ZeroOrBlankFails) {
  struct Row {
    const char* text;
    bool pass;
  };
  // Only trailing blanks are ignored: "0   " fails but " 0" passes. The comparison is with the
  // text "0", not with the value zero, so "0.00" passes.
  for (Row r : {Row{"0", false}, Row{"", false}, Row{"   ", false}, Row{"0   ", false}, Row{"1", true},
                Row{"abc", true}, Row{"0.00", true}, Row{"-1", true}, Row{"False", true}, Row{" 0", true}})
    EXPECT_EQ(rt::passes(r.text), r.pass) << "'" << r.text << "'";
}

}  // namespace
