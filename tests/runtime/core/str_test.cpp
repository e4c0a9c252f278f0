// Fixed-width text: cutting, padding and comparison ignoring trailing blanks.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace {

TEST(Str, CutsPadsAndComparesIgnoringTrailingBlanks) {
  rt::Str<5> s = "ABCDEFG";
  EXPECT_EQ(s.view(), "ABCDE");
  s = "AB";
  EXPECT_EQ(s.view(), "AB   ");
  EXPECT_EQ(s.clip(), "AB");
  EXPECT_TRUE(s == "AB");
  EXPECT_TRUE(s == "AB        ");
  rt::Str<3> t = "AB ";
  EXPECT_TRUE(s == t);
  EXPECT_TRUE(rt::Str<3>("AB") < std::string_view("AB!"));
  // A tab sorts below the implied blank padding.
  EXPECT_TRUE(rt::Str<3>("AB") > std::string_view("AB\t"));
}

// Trailing blanks are taken off eight at a time, then one by one: runs shorter, as long as and longer
// than a word, a text of blanks only, a blank inside the last word, none at all.
TEST(Str, ClipsEveryTrailingBlank) {
  const struct {
    std::string text;
    std::size_t kept;
  } cases[] = {{"", 0}, {"       ", 0}, {std::string(33, ' '), 0}, {"a" + std::string(7, ' '), 1}, {"a" + std::string(8, ' '), 1},
               {"abc" + std::string(21, ' '), 3}, {"abcdefgh x" + std::string(16, ' '), 10}, {"a b c d e f g h", 15}};
  for (const auto& c : cases) EXPECT_EQ(rt::clipView(c.text), c.text.substr(0, c.kept)) << '"' << c.text << '"';
}

// A STRING(n) holds n characters of the Windows code page, whatever their length in UTF-8: ASCII is one
// byte, the Latin-1 letters two, the code page's 0x80-0x9F characters ("\u20AC", "\u2019", "\u2014") three. The
// cut comes after the n-th character and never inside one; the value reads back as n characters.
TEST(Str, WidthCountsCharactersOfTheCodePage) {
  const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC", quote = "\xE2\x80\x99", dash = "\xE2\x80\x94", half = "\xC2\xBD";
  struct Case {
    std::string assigned, kept;
  };
  const Case cases[] = {
      {"ABCDEFG", "ABCD"},
      {"AB", "AB"},
      {e + e + e + e + e, e + e + e + e},
      {"ab" + half + "c", "ab" + half + "c"},
      {"abc" + half, "abc" + half},
      {"abcd" + half, "abcd"},
      {euro + euro + euro + euro + euro, euro + euro + euro + euro},
      {"O" + quote + "Br" + e + "n", "O" + quote + "Br"},
      {dash + e + "x" + euro + "y", dash + e + "x" + euro},
      {"abc" + dash, "abc" + dash},
      {"abcd" + dash, "abcd"},
  };
  for (const Case& c : cases) {
    rt::Str<4> s = c.assigned;
    EXPECT_EQ(s.clipped(), c.kept) << c.assigned;
    EXPECT_EQ(rt::len(s.view()), 4) << c.assigned;
    EXPECT_EQ(s.view(), c.kept + std::string(4 - static_cast<std::size_t>(rt::len(c.kept)), ' ')) << c.assigned;
    EXPECT_TRUE(rt::validUtf8(s.view())) << c.assigned;
    // A wider text takes it whole; a narrower one cuts it again by characters.
    rt::Str<6> wider = s;
    EXPECT_EQ(wider.clipped(), c.kept) << c.assigned;
    rt::Str<2> narrower = s;
    EXPECT_EQ(narrower.clipped(), rt::sub(c.kept, 1, 2)) << c.assigned;
  }
  // Comparisons: the padding does not count, whatever its length.
  rt::Str<4> a = euro + e, b = euro + e + "  ";
  rt::Str<40> c = euro + e;
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == c);
  EXPECT_TRUE(c == euro + e + std::string(200, ' '));
  EXPECT_TRUE(a < std::string_view(euro + e + "!"));
  EXPECT_TRUE(a > std::string_view(euro + e + "\t"));
}

// A character that the code page does not have is kept as one character too, as long as the field's
// bytes hold it; a text of such characters is never cut inside one.
TEST(Str, CharactersOutsideTheCodePageStayWhole) {
  const std::string kanji = "\xE6\xBC\xA2", smile = "\xF0\x9F\x98\x80";
  rt::Str<3> k = kanji + kanji + kanji + kanji;
  EXPECT_EQ(k.clipped(), kanji + kanji + kanji);
  rt::Str<3> one = "a" + smile + "b";
  EXPECT_EQ(one.clipped(), "a" + smile + "b");
  rt::Str<3> many = smile + smile + smile;
  EXPECT_TRUE(rt::validUtf8(many.view()));
  EXPECT_EQ(many.clipped(), smile + smile);  // nine bytes hold two of these four-byte characters
}

}  // namespace
