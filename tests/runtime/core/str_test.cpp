// Fixed-width text: cutting, padding and comparison ignoring trailing blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Texts compare in the order of the Windows code page: by the code page's byte of each character taken
// unsigned, as the runtime compares them, not by the characters' code points. A character the code page
// does not have comes after all of its own; a byte of no valid sequence (a value stored in the code page)
// just after the character of that byte, so that only equal texts compare equal.
TEST(Str, TextsCompareInTheCodePagesOrder) {
  // In ascending order of the code page (its bytes in the comment).
  const std::vector<std::string> ascending = {
      "\t",                // 0x09, below the blank the shorter text is padded with
      "",                   // all blanks
      "Ab\t",              // the tab after "Ab" sorts below the padding of "Ab"
      "Ab",                 // 0x41
      "Abc",
      "z",                  // 0x7A
      "\xE2\x82\xACuro",     // "€uro": 0x80
      "\xC5\xA0imon",       // "Šimon": 0x8A
      "\xC5\x92uvre",       // "Œuvre": 0x8C
      "\xC5\xBD\xC5\xBD",   // "ŽŽ": 0x8E
      "\xC5\xBE",           // "ž": 0x9E
      "\xC5\xB8ves",        // "Ÿves": 0x9F
      "\xC2\xA0",           // no-break space: 0xA0
      "\xC3\x81" "bel",      // "Ábel": 0xC1
      "\xC3\x81" "bel \xC3\x81gota",
      "\xC3\xA9",           // "é": 0xE9
      "\xE9",               // the byte 0xE9 stored in the code page: just after "é"
      "\xC3\xAA",           // "ê": 0xEA
      "\xC3\xBF",           // "ÿ": 0xFF
      "\xE4\xB8\xAD",       // a character the code page does not have
      "\xF0\x9F\x91\xB7",   // a character of four bytes
  };
  for (std::size_t i = 0; i < ascending.size(); ++i)
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      const std::strong_ordering want = i < j ? std::strong_ordering::less : i > j ? std::strong_ordering::greater : std::strong_ordering::equal;
      EXPECT_TRUE(rt::compareText(ascending[i], ascending[j]) == want) << '"' << ascending[i] << "\" against \"" << ascending[j] << '"';
      EXPECT_TRUE(rt::compareText(ascending[i] + "   ", ascending[j]) == want) << "padded: " << ascending[i] << " " << ascending[j];
    }
  // A difference after a long common start, inside a word, and in a character's last byte.
  const std::string start(40, 'k');
  EXPECT_TRUE(rt::compareText(start + "\xC5\xA0", start + "\xC3\x81") < 0);  // Š (0x8A) before Á (0xC1)
  EXPECT_TRUE(rt::compareText(start + "\xC3\xA9x", start + "\xC3\xAA" "a") < 0);  // é before ê, whatever follows
  EXPECT_TRUE(rt::compareText("\xC3\x81" "bel", "\xC3\xA1" "bel") < 0);              // Á (0xC1) before á (0xE1)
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
