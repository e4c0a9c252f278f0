// The names a refusal offers for a mistyped one: close spellings first, nothing far-fetched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/core/nearest.h"

namespace {

TEST(NearestNames, OffersCloseSpellingsFirstAndNothingFarFetched) {
  const std::vector<std::string> verbs{"expect_window", "expect", "dump", "press", "set", "check", "select", "key"};
  const std::vector<std::string> equates{"?LIST5", "?DELETE", "?LIST", "?DUPLICATE", "?CLOSE"};
  const std::vector<std::string> types{"Job Listing", "Job Summary Report", "Cost Code Listing", "Vendor Lists"};
  struct Case {
    const char* word;
    // A reference, so the three lists must be declared before the table and outlive it.
    const std::vector<std::string>& candidates;
    std::vector<std::string> near;
  };
  // With case ignored, "Expect" is 0 edits from "expect", which therefore precedes "expect_window"
  // despite its later place in verbs. "?LIST5" and "?LIST" are both 1 edit from "?LISTT" and come
  // in candidate order.
  const Case cases[] = {
      {"push", verbs, {"press"}},
      {"pres", verbs, {"press"}},
      {"Expect", verbs, {"expect", "expect_window"}},
      {"sett", verbs, {"set"}},
      {"?DUPLICTE", equates, {"?DUPLICATE"}},
      {"?LISTT", equates, {"?LIST5", "?LIST"}},
      {"zzz", verbs, {}},
      {"Job Lisitng", types, {"Job Listing"}},
      {"job listing", types, {"Job Listing"}},
      {"  Vendor List ", types, {"Vendor Lists"}},
      {"Listing", types, {"Job Listing", "Cost Code Listing"}},
      {"", verbs, {}},
  };
  // Whole vectors are compared, so a wrong order or an extra name fails too.
  for (const Case& c : cases) EXPECT_EQ(rt::nearestNames(c.word, c.candidates), c.near) << c.word;
  EXPECT_EQ(rt::nearestNames("s", verbs, 1).size(), 1u);
  // The swapped "it" for "ti" costs 2 edits, and the capitals cost none.
  EXPECT_EQ(rt::editDistance("Job Lisitng", "job listing"), 2u);
  EXPECT_EQ(rt::joinNames({"a", "b"}, " or "), "a or b");
}

}  // namespace
