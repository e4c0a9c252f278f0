// The runtime's string functions, on ASCII and on UTF-8 text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace rt {
namespace {

// textToReal reads what strtod reads, bit for bit: plain decimals of every length and scale, and the
// texts it leaves to strtod.
TEST(Text, TextToRealIsStrtod) {
  std::mt19937_64 gen(7);
  std::vector<std::string> texts = {"", "-", "0", "-0", "12.", ".5", "-.5", "1e5", " 12", "+3", "12abc", "1,234",
                                    "0.1", "0.3", "9007199254740993", "123456789012345", "1234567890123456",
                                    "-999999999999999.9", "0.0000000000000000000001", "inf", "nan", "007.50"};
  for (int i = 0; i < 20000; ++i) {
    std::string t = gen() % 4 == 0 ? "-" : "";
    const int whole = 1 + static_cast<int>(gen() % 12), decimals = static_cast<int>(gen() % 9);
    for (int d = 0; d < whole; ++d) t += static_cast<char>('0' + gen() % 10);
    if (decimals > 0) t += ".";
    for (int d = 0; d < decimals; ++d) t += static_cast<char>('0' + gen() % 10);
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const double expected = std::strtod(t.c_str(), nullptr), got = textToReal(t);
    ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << t;
  }
}

TEST(Text, ClipAndLen) {
  EXPECT_EQ(clip("abc   "), "abc");
  EXPECT_EQ(clip("  a b  "), "  a b");
  EXPECT_EQ(clip("    "), "");
  EXPECT_EQ(len("abc  "), 5);
  EXPECT_EQ(len("½ off"), 5);  // one character, two bytes
  EXPECT_EQ(len(""), 0);
}

// trim drops blanks at both ends and nothing else: inner blanks, tabs and non-breaking spaces stay.
TEST(Text, TrimDropsBlanksAtBothEndsOnly) {
  struct Case {
    const char* s;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"    ", ""},
      {"abc", "abc"},
      {"  abc", "abc"},
      {"abc   ", "abc"},
      {"  a b  ", "a b"},
      {"\tab\t", "\tab\t"},
      {" \t x \t ", "\t x \t"},
      {"  \u00a0kr 12,50\u00a0  ", "\u00a0kr 12,50\u00a0"},
      {"                 wide field padded with many blanks                 ", "wide field padded with many blanks"},
  };
  for (const Case& c : cases) EXPECT_EQ(trim(c.s), c.expected) << "trim(\"" << c.s << "\")";
}

TEST(Text, SubCountsCharactersFromEitherEnd) {
  struct Case {
    const char* s;
    long start, length;
    const char* expected;
  } cases[] = {
      {"ABCDEF", 2, 3, "BCD"}, {"ABCDEF", 5, 10, "EF"}, {"ABCDEF", 7, 1, ""},   {"ABCDEF", 99, 2, ""},
      {"ABCDEF", -2, 2, "EF"}, {"ABCDEF", -1, 5, "F"},  {"ABCDEF", 0, 2, "AB"}, {"ABCDEF", 3, 0, ""},
      {"ABCDEF", 3, -4, ""},   {"ABCDEF", -9, 2, "AB"}, {"", 1, 1, ""},         {"a½bc", 2, 2, "½b"},
      {"€uro", 1, 1, "€"},     {"½½½", -1, 1, "½"},
  };
  for (const auto& c : cases) EXPECT_EQ(sub(c.s, c.start, c.length), c.expected) << c.s << " " << c.start;
  EXPECT_EQ(sub("ABCDEF", 4), "DEF");
}

TEST(Text, Justification) {
  EXPECT_EQ(left("   abc"), "abc   ");
  EXPECT_EQ(left("  abc", 8), "abc     ");
  EXPECT_EQ(left("  abcdef", 3), "abc");
  EXPECT_EQ(right("abc   "), "   abc");
  EXPECT_EQ(right("abc", 6), "   abc");
  EXPECT_EQ(right("abcdef  ", 3), "abc");
  EXPECT_EQ(center("abc", 8), "  abc   ");
  EXPECT_EQ(center("   abc    "), "   abc    ");
  EXPECT_EQ(center(" ab ", 7), "  ab   ");
  EXPECT_EQ(left("½", 3), "½  ");
  EXPECT_EQ(right("½½½½", 2), "½½") << "a cut never splits a character";
  EXPECT_EQ(left("", 2), "  ");
  EXPECT_EQ(right("x", 0), "");
}

TEST(Text, Case) {
  EXPECT_EQ(upper("Job 12 é"), "JOB 12 É");
  EXPECT_EQ(lower("CAFÉ ×"), "café ×");
  EXPECT_EQ(upper("straße"), "STRAßE");  // ß has no single capital in the code page
  EXPECT_EQ(upper("€½"), "€½");
  // The code page's own letters beyond Latin-1 change case too: Š, Œ, Ž and Ÿ.
  EXPECT_EQ(upper("\xC5\xBE\xC5\xBE\xC5\xBE \xC5\xA1 \xC5\x93 \xC3\xBF"), "\xC5\xBD\xC5\xBD\xC5\xBD \xC5\xA0 \xC5\x92 \xC5\xB8");
  EXPECT_EQ(lower("\xC5\xBD\xC5\xA0\xC5\x92\xC5\xB8VES"), "\xC5\xBE\xC5\xA1\xC5\x93\xC3\xBFves");
  // A byte stored in the code page changes as its character: 0x9A is "š".
  EXPECT_EQ(upper("\x9A"), "\xC5\xA0");
  struct Same {
    const char* a;
    const char* b;
    bool equal;
  };
  for (const Same& c : std::initializer_list<Same>{
           {"\xC5\xBE\xC5\xBEk", "\xC5\xBD\xC5\xBDK", true},
           {"caf\xC3\xA9", "CAF\xC3\x89", true},
           {"caf\xC3\xA9", "CAFE", false},
           {"GLO:LogUserActivity", "glo:loguseractivity", true},
           {"DQ21", "dq2", false},
           {"DQ2", "DQ21", false},
           {"", "", true},
           // Characters one bit apart that are not letters: "[" and "{", "@" and "`", "1" and "\x11".
           {"A[", "a{", false},
           {"@x", "`X", false},
           {"1", "\x11", false},
           // Lengths first: a byte stored in the code page ("\x9A", "\xC5\xA1") is not its capital in UTF-8.
           {"\x9A", "\xC5\xA0", false},
           {"\x9Ax", "\x9AX", true},
       })
    EXPECT_EQ(equalNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
  // Capitalized Text: each word's first letter as UPPER makes it, the rest as typed.
  EXPECT_EQ(capitalised("north jobs  and yard"), "North Jobs  And Yard");
  EXPECT_EQ(capitalised("mcDonald's 2nd-floor"), "McDonald's 2nd-floor");
  EXPECT_EQ(capitalised(" élan\tvital"), " Élan\tVital");
  EXPECT_EQ(capitalised(""), "");
}

TEST(Text, InstringReturnsTheStepCount) {
  struct Case {
    const char* needle;
    const char* hay;
    long step, start, expected;
  } cases[] = {
      {"DEF", "ABCDEFGHI", 1, 1, 4}, {"DEF", "ABCDEFGHI", 3, 1, 2},  {"DEF", "ABCDEFGHI", 2, 1, 0},
      {"C", "ABCABC", 1, 4, 6},      {"\\", "a\\b\\c", -1, 5, 4},   {"\\", "a\\b\\c", -1, 3, 2},
      {"X", "ABC", 1, 1, 0},         {"", "ABC", 1, 1, 0},          {"A", "ABC", 0, 1, 0},
      {"ABCD", "ABC", 1, 1, 0},      {"B", "ABC", 1, 9, 0},         {"b", "ABC", 1, 1, 0},
      {"c", "½abc", 1, 1, 4},        {"½", "a½", 1, 1, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(instring(c.needle, c.hay, c.step, c.start), c.expected) << c.needle << " in " << c.hay;
}

TEST(Text, AllNumericValChr) {
  EXPECT_EQ(all("ab", 5), "ababa");
  EXPECT_EQ(all("-", 3), "---");
  EXPECT_EQ(all("", 2), "  ");
  EXPECT_EQ(all("½", 2), "½½");
  EXPECT_EQ(all("x", 0), "");
  EXPECT_EQ(all("\xA1", 3), "   ");  // stray continuation byte: no whole character to repeat
  EXPECT_EQ(len(all("*")), 255);

  struct Case {
    const char* text;
    bool numeric;
  } cases[] = {{"12", true},   {" -12.5 ", true}, {"+3", true},   {".5", true},   {"5.", true},
               {"", false},    {"  ", false},     {"-", false},   {"1,234", false}, {"1.2.3", false},
               {"12a", false}, {"$5", false},     {"1 2", false}, {".", false}};
  for (const auto& c : cases) EXPECT_EQ(numeric(c.text), c.numeric) << "'" << c.text << "'";

  EXPECT_EQ(val("A"), 65);
  EXPECT_EQ(val(""), 0);
  EXPECT_EQ(val("•"), 149);
  EXPECT_EQ(val("½"), 189);
  EXPECT_EQ(chr(65), "A");
  EXPECT_EQ(chr(149), "•");
  EXPECT_EQ(chr(189), "½");
  EXPECT_EQ(chr(9), "\t");
  EXPECT_EQ(chr(-1), "");
  for (long code = 1; code < 256; ++code) EXPECT_EQ(val(chr(code)), code) << code;
}

TEST(Text, Inlist) {
  EXPECT_EQ(inlist("B", "A", "B", "C"), 2);
  EXPECT_EQ(inlist("B  ", "A", "B"), 2) << "trailing blanks do not count";
  EXPECT_EQ(inlist("b", "A", "B"), 0) << "case counts";
  EXPECT_EQ(inlist("x", std::vector<std::string_view>{}), 0);
  std::string owned = "C";
  EXPECT_EQ(inlist("C", "A", owned), 2);
}

}  // namespace
}  // namespace rt
