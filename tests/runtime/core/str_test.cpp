// Fixed-width text: cutting, padding and comparison ignoring trailing blanks.
#include <gtest/gtest.h>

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

TEST(Str, NeverSplitsAUtf8Character) {
  rt::Str<4> s = "ab\xC2\xBD" "c";  // "ab" + one half + "c": 5 bytes
  EXPECT_EQ(s.view(), "ab\xC2\xBD");
  rt::Str<3> t = "ab\xC2\xBD";
  EXPECT_EQ(t.view(), "ab ");
}

}  // namespace
