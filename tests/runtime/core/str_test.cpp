// Fixed-width text: cutting, padding and comparison ignoring trailing blanks.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/core/str.h"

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

TEST(Str, NeverSplitsAUtf8Character) {
  rt::Str<4> s = "ab\xC2\xBD" "c";  // "ab" + one half + "c": 5 bytes
  EXPECT_EQ(s.view(), "ab\xC2\xBD");
  rt::Str<3> t = "ab\xC2\xBD";
  EXPECT_EQ(t.view(), "ab ");
}

}  // namespace
