// The format picker: the rows, title, icon and heading a kind prefix gives, the current code highlighted
// with its picture, the striped rows, and the code handed back (or not) through FULLNAME.
#include <gtest/gtest.h>

#include <memory>

#include "kesm2/setup/options/select_check_format.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"

namespace {

// A scripted operator that keeps a picture of the window each time it acts.
struct PickerOperator : rt::ScriptedOperator {
  // Index 0 is the window as it stood before the first scripted step; later entries show what the
  // earlier steps did.
  std::vector<nlohmann::json> shots;
  void act(rt::Window& window) override {
    // The picture is taken before the base class acts, so the effect of a step shows in the next
    // shot, not in its own.
    shots.push_back(window.snapshot());
    rt::ScriptedOperator::act(window);
  }
};

// The result is a reference into the shot, so the shot must outlive it. An unknown equate throws,
// which fails the running test instead of comparing against an empty value.
const nlohmann::json& controlIn(const nlohmann::json& shot, const std::string& equate) {
  for (const auto& c : shot["controls"])
    if (c["control"] == equate) return c;
  throw std::out_of_range("no control " + equate);
}

// FULLNAME carries the code in and the answer out, so callers read it after this returns. The
// operator is shared so that its shots stay readable once the scope here has ended.
std::shared_ptr<PickerOperator> pick(const std::string& handed, const std::function<void(rt::ScriptedOperator&)>& script) {
  auto op = std::make_shared<PickerOperator>();
  script(*op);
  rt::OperatorScope scope(op);
  kesdata::FULLNAME = handed;
  kesm2::SelectCheckFormat();
  op->finish();
  return op;
}

TEST(FormatPicker, KindPrefixGivesRowsDressAndHighlight) {
  struct Case {
    const char* handed;
    const char* title;
    const char* icon;  // "" unchanged
    const char* heading;
    std::size_t rows;
    int selected;
    const char* picture;  // "" hidden
  };
  // The first two letters choose the dress and the list, the rest the highlighted row, counted
  // from 1: "APCustom" expects row 19 of 19. A code its list does not hold falls to row 1:
  // "EL8371" is row 4 with its own picture, while "CL8371" gets row 1 and LABEL5160_JPG.
  const Case cases[] = {
      {"AR13405     ", "Select an Invoice Format", "~ar.ico", "Check Format", 9, 6, "INVOICE13405_JPG"},
      {"AR9041", "Select an Invoice Format", "~ar.ico", "Check Format", 9, 1, "INVOICE9040_JPG"},
      {"APCustom    ", "Select a Check Format", "~ap.ico", "Check Format", 19, 19, ""},
      {"PR9039", "Select a Check Format", "~pr.ico", "Check Format", 34, 12, "CHECKPR9039_JPG"},
      {"EL8371", "Select a Label Format", "~pr.ico", "Avery #", 5, 4, "LABEL8371_JPG"},
      {"CL8371", "Select a Label Format", "~ar.ico", "Avery #", 4, 1, "LABEL5160_JPG"},
      {"JC5385", "Select a Label Format", "~jc.ico", "Avery #", 4, 4, "LABEL5385_JPG"},
      {"ZZ", "Select a Label Format", "", "Avery #", 4, 1, "LABEL5160_JPG"},
  };
  for (const Case& c : cases) {
    auto op = pick(c.handed, [](rt::ScriptedOperator& s) { s.press("?Cancel"); });
    const nlohmann::json& shot = op->shots.at(0);
    EXPECT_EQ(shot["title"], c.title) << c.handed;
    // An icon left unchanged has no key in the snapshot, and the default "" then equals the case's
    // "".
    EXPECT_EQ(shot.value("icon", ""), c.icon) << c.handed;
    const nlohmann::json& list = controlIn(shot, "?List");
    EXPECT_EQ(list["headers"][0], c.heading) << c.handed;
    EXPECT_EQ(list["rows"].size(), c.rows) << c.handed;
    EXPECT_EQ(list["selected"], c.selected) << c.handed;
    const nlohmann::json& picture = controlIn(shot, "?Picture");
    // An empty picture name begins with its terminator, so !*c.picture is true and the control
    // must be hidden. A snapshot without the "hidden" key counts as visible.
    EXPECT_EQ(picture.value("hidden", false), !*c.picture) << c.handed;
    if (*c.picture) {
      EXPECT_EQ(picture["text"], c.picture) << c.handed;
    }
    EXPECT_TRUE(kesdata::FULLNAME.blank()) << c.handed;
  }
}

TEST(FormatPicker, OddRowsAreShaded) {
  auto op = pick("CL", [](rt::ScriptedOperator& s) { s.close(); });
  const nlohmann::json& rows = controlIn(op->shots.at(0), "?List")["rows"];
  // The count is asserted first because the loop below would pass on an empty list without
  // checking a cell.
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (const auto& cell : rows[i]) {
      // The index starts at 0, so i = 0 and 2 are rows 1 and 3, the shaded ones. A cell with a
      // colour is an object with "bg"; one without is a bare string.
      if (i % 2 == 0) {
        EXPECT_EQ(cell["bg"], 0x8000000FL) << "row " << i + 1;
      } else {
        EXPECT_TRUE(cell.is_string()) << "row " << i + 1 << " carries no colour";
      }
    }
}

// Select and a double click hand the highlighted code back; Cancel and the close box a blank whatever
// came in; the picture follows the highlighted row.
TEST(FormatPicker, HandsBackTheChosenCode) {
  struct Case {
    const char* name;
    std::function<void(rt::ScriptedOperator&)> script;
    const char* back;
  };
  const Case cases[] = {
      {"select", [](rt::ScriptedOperator& s) {
         // Row 18 has no picture and row 13 has one, so the control must hide and then come back
         // within a single visit.
         s.select("?List", 18).expect("?Picture", {{"hidden", true}}).select("?List", 13)
             .expect("?Picture", {{"hidden", false}, {"caption", "CHECKAP9099B_JPG"}}).press("?Select");
       }, "9099(b)"},
      {"double click", [](rt::ScriptedOperator& s) { s.doubleClick("?List", 7); }, "9039"},
      {"cancel", [](rt::ScriptedOperator& s) { s.select("?List", 7).press("?Cancel"); }, ""},
      {"close box", [](rt::ScriptedOperator& s) { s.select("?List", 7).close(); }, ""},
  };
  for (const Case& c : cases) {
    // The code handed in differs from the rows the script picks, so "9039" or "9099(b)" can come
    // from the selection alone.
    pick("AP9020", c.script);
    EXPECT_EQ(kesdata::FULLNAME.clip(), c.back) << c.name;
  }
}

}  // namespace
