// The packed carbon-copy list of an RFI: entries of a party code and a five-place ID.
#include <gtest/gtest.h>

#include "kesm2/projectdocs/parties.h"

namespace {

using kesm2::projectdocs::DecodeCarbonCopies;
using kesm2::projectdocs::EncodeCarbonCopies;
using kesm2::projectdocs::Party;

struct CopyCase {
  const char* packed;
  std::vector<std::pair<char, rt::ULong>> parties;
  const char* savedAs;  // what the decoded list packs back into
};

TEST(CarbonCopies, DecodeAndEncodeTable) {
  const CopyCase cases[] = {
      {"S   12C  345", {{'S', 12}, {'C', 345}}, "S   12C  345"},
      {"", {}, ""},
      {"      ", {}, ""},  // a blank field holds no entry (trailing blanks do not count)
      {"V99999", {{'V', 99999}}, "V99999"},
      {"O    0S   12C  3", {{'O', 0}, {'S', 12}}, "O    0S   12"},  // a trailing fragment is ignored
      {"C  345   ", {{'C', 345}}, "C  345"},
      {"Xabcde", {{'X', 0}}, "X    0"},  // an ID that is not a number reads as 0
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.packed);
    std::vector<Party> got = DecodeCarbonCopies(c.packed);
    ASSERT_EQ(got.size(), c.parties.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, c.parties[i].first);
      EXPECT_EQ(got[i].id, c.parties[i].second);
    }
    EXPECT_EQ(EncodeCarbonCopies(got), c.savedAs);
  }
}

TEST(CarbonCopies, FiftyEntriesFillTheFieldExactly) {
  std::vector<Party> parties(50, Party{"", 'C', 12345});
  std::string packed = EncodeCarbonCopies(parties);
  EXPECT_EQ(packed.size(), 300u);
  EXPECT_EQ(DecodeCarbonCopies(packed).size(), 50u);
}

}  // namespace
