// A view's text in the code page's order, as the suite orders it: the view's sort, a header click's sort
// and a filter's "<" put "€uro" (0x80), "Šimon" (0x8A), "Œuvre" (0x8C), "ŽŽŽ" (0x8E) and "Ÿves" (0x9F)
// before "Ábel" (0xC1), and a filter's "contains" finds a word in either case of the code page's letters
// ("žžž" finds "ŽŽŽ").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/scripted.h"
#include "tests/colvane/view_fixture/view_fixture.h"

namespace kesm2::testing {
namespace {

using Ids = std::vector<std::string>;

class CodePageOrder : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    addCategories({{"F6", "\xC3\x81" "bel", "Hour"},
                   {"G7", "\xC3\x81" "bel \xC3\x81gota", "Hour"},
                   {"H8", "\xE2\x82\xAC" "uro", "Hour"},
                   {"I9", "\xC5\xA0imon", "Hour"},
                   {"J10", "\xC5\x92uvre", "Hour"},
                   {"K11", "\xC5\xB8ves", "Hour"},
                   {"L12", "\xC5\xBD\xC5\xBD\xC5\xBD", "Hour"},
                   {"M13", "zebra", "Hour"}});
  }

  // The categories of the rows each window dump shows, in the list's order.
  std::vector<Ids> run(rt::ULong id, const std::function<void(rt::ScriptedOperator&)>& steps) {
    auto op = std::make_shared<rt::ScriptedOperator>();
    op->idle();
    steps(*op);
    op->press("?CANCEL");
    {
      rt::OperatorScope inForce(op);
      openView(id);
      op->finish();
    }
    std::vector<Ids> shown;
    for (const nlohmann::json& line : transcriptLines) {
      if (!line.contains("dump") || line["dump"] != "window") continue;
      Ids ids;
      for (const nlohmann::json& c : line["window"]["controls"])
        if (c["control"] == "?LIST1")
          for (const nlohmann::json& r : c["rows"]) ids.push_back(r[0].is_string() ? r[0].get<std::string>() : r[0]["text"].get<std::string>());
      shown.push_back(ids);
    }
    transcriptLines.clear();
    return shown;
  }
};

// The order of the descriptions in the code page: the ASCII ones, then the code page's 0x80-0x9F
// characters, then its Latin-1 letters.
const Ids kByDescription = {"A1", "B2", "C3", "D4", "E5", "M13", "H8", "I9", "J10", "L12", "K11", "F6", "G7"};

TEST_F(CodePageOrder, TheViewsSortAHeaderClickAndAFilterOrderTextAsTheCodePage) {
  const std::vector<Column> byDescription = {{"Category", "Cost Category", "@s10"}, {"Description", "Description", "@s30", "+1"}};
  EXPECT_EQ(run(addView({}, byDescription), [](rt::ScriptedOperator& s) { s.dump("window"); }), std::vector<Ids>{kByDescription});

  // A click on the header of Description sorts by it; a second click reverses it.
  const std::vector<Column> byCategory = {{"Category", "Cost Category", "@s10", "+1"}, {"Description", "Description", "@s30"}};
  const std::vector<Ids> clicked = run(addView({}, byCategory), [](rt::ScriptedOperator& s) {
    s.click(rt::key::MouseLeft, "?LIST1", 0, 2).dump("window").click(rt::key::MouseLeft, "?LIST1", 0, 2).dump("window");
  });
  ASSERT_EQ(clicked.size(), 2u);
  EXPECT_EQ(clicked[0], kByDescription);
  EXPECT_EQ(clicked[1], Ids(kByDescription.rbegin(), kByDescription.rend()));

  // Below "Ábel Ágota": every other description, the code page's 0x80-0x9F letters among them.
  ViewHeader below;
  below.filter = "{Description} < '\xC3\x81" "bel \xC3\x81gota'";
  EXPECT_EQ(run(addView(below, byDescription), [](rt::ScriptedOperator& s) { s.dump("window"); }),
            std::vector<Ids>{Ids(kByDescription.begin(), kByDescription.end() - 1)});
  ViewHeader above;
  above.filter = "{Description} > 'zebra'";
  EXPECT_EQ(run(addView(above, byDescription), [](rt::ScriptedOperator& s) { s.dump("window"); }),
            std::vector<Ids>{Ids(kByDescription.begin() + 6, kByDescription.end())});

  // "contains" ignores the case of the code page's letters: "žžž" finds "ŽŽŽ", as "é" finds "É".
  ViewHeader contains;
  contains.filter = "{Description} contains '\xC5\xBE\xC5\xBE\xC5\xBE' OR {Description} contains '\xC3\xA1gota'";
  EXPECT_EQ(run(addView(contains, byDescription), [](rt::ScriptedOperator& s) { s.dump("window"); }), (std::vector<Ids>{{"L12", "G7"}}));
}

}  // namespace
}  // namespace kesm2::testing
