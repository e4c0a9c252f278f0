// Fields of the company record that several controls of one option window share, found from the window
// descriptions: check boxes over the bits of one byte (the receivables' address blocks) and entries over
// one field (a second entry, "MerchantNo:2"). For each pair, the user changes one control while another
// station saves a change of the other, and then the user's OK: it is refused, the window shows both, and
// the next OK stores both.
// - Two check boxes over one byte: both ticks stay (the byte read by SQL holds the user's bit and the other
//   station's), and the refusal names nothing, for nothing was changed both ways.
// - Two entries over one field: it was changed both ways; the user's value is stored, and the refusal names
//   the field by a caption the window shows it under.
// Another station saves again between the refused OK and the next: that OK is refused too, and the one after
// stores the user's change beside both of the other station's.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kesm2/setup/options/option_form.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/scripted.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/sql.h"

namespace {

using namespace setup_test;

// A scripted user that, when the window first waits, lets another station run first and then writes its
// script as the window shows itself; once a message was shown (the refusal), the other station saves again.
struct OtherStationFirst : rt::ScriptedOperator {
  std::function<void()> whenOpen, afterRefusal;
  std::function<void(const rt::Window&, rt::ScriptedOperator&)> script;
  void act(rt::Window& window) override {
    if (whenOpen) {
      std::exchange(whenOpen, {})();
      script(window, *this);
    } else if (afterRefusal && !dialogs().empty()) {
      std::exchange(afterRefusal, {})();
    }
    rt::ScriptedOperator::act(window);
  }
};

// One control of a window over a field of the company record.
struct Sharer {
  std::string equate;
  std::string field;  // the declared field
  std::uint64_t bit = 0;  // a check box over one bit; 0: an entry over the whole field
  std::string tab;    // the tab it lies on ("" none)
};

// The tab a name of the description lies on: its own, or its group's.
std::string tabOf(const kesm2::OptionWindow& w, std::string_view name) {
  std::string_view at;
  for (const kesm2::OptionField& f : w.fields)
    if (f.field == name) at = f.tab;
  for (const kesm2::OptionGroup& g : w.groups)
    for (std::string_view m : g.members)
      if (m == name) at = g.equate;
  // A group lies in another group or on a tab.
  for (bool inGroup = true; inGroup;) {
    inGroup = false;
    for (const kesm2::OptionGroup& g : w.groups)
      if (g.equate == at) {
        at = g.tab;
        inGroup = true;
      }
  }
  return std::string(at);
}

// The fields a window's controls share, as pairs of sharers.
std::vector<std::pair<Sharer, Sharer>> sharedPairs(const kesm2::OptionWindow& w) {
  std::vector<Sharer> sharers;
  for (const kesm2::PackedFlag& p : w.packedFlags)
    sharers.push_back({"?" + std::string(p.value), std::string(p.field), static_cast<std::uint64_t>(p.bit), tabOf(w, p.value)});
  for (const kesm2::OptionField& f : w.fields) {
    const std::string name(f.field);
    const auto colon = name.rfind(':');
    const bool further = colon != std::string::npos && name.find_first_not_of("0123456789", colon + 1) == std::string::npos;
    const std::string field = further ? name.substr(0, colon) : name;
    bool shared = further;
    for (const kesm2::OptionField& other : w.fields)
      shared = shared || (other.field.starts_with(field + ":") && &other != &f);
    if (shared && kesdata::SYSTEMS_DECL.layout.find(field)) sharers.push_back({"?SYS:" + name, field, 0, tabOf(w, f.field)});
  }
  std::vector<std::pair<Sharer, Sharer>> pairs;
  for (const Sharer& a : sharers)
    for (const Sharer& b : sharers)
      if (&a != &b && a.field == b.field) pairs.emplace_back(a, b);
  return pairs;
}

class SharedFieldsTest : public SetupTest {
 protected:
  SharedFieldsTest() : SetupTest("shared-fields") {}
  void SetUp() override {
    SetupTest::SetUp();
    addSystems("Harbor Builders");
    // The card options show the Mercury settings, whose entry shares the merchant number with Worldpay's;
    // an invoice printed on a blank page takes the company's address block, whose boxes are then enabled.
    support::sqlValue("UPDATE SYSTEMS SET CREDITCARDSYSTEM = 1, InvoiceFormat = 'Blank Page'");
  }

  static void selectTab(const kesm2::OptionWindow& w, rt::ScriptedOperator& s, const std::string& tab) {
    for (std::size_t i = 0; i < w.tabs.size(); ++i)
      if (w.tabs[i].equate == tab) s.select("?Sheet", static_cast<int>(i) + 1);
  }
};

TEST_F(SharedFieldsTest, TwoControlsOverOneFieldKeepBothStationsChanges) {
  int pairs = 0;
  for (kesm2::OptionWindowDescription describe : kesm2::registeredOptionWindows()) {
    const kesm2::OptionWindow& w = describe();
    for (const auto& pair : sharedPairs(w)) {
      const Sharer& mine = pair.first;
      const Sharer& theirs = pair.second;
      SCOPED_TRACE(std::string(w.procedure) + ": " + mine.equate + " by the user, " + theirs.equate + " by another station");
      // Values of this pair's own: the pair before may have left the field as this one would set it.
      const std::string number = std::to_string(++pairs), typed = "MINE" + number;
      const std::string read = "SELECT \"" + mine.field + "\" FROM SYSTEMS";
      const std::string before = support::sqlValue(read);
      auto s = std::make_shared<OtherStationFirst>();
      s->whenOpen = [&] {
        // A tick flipped: the byte plus the bit, less twice the bit where it was set.
        const std::string bit = std::to_string(theirs.bit), field = "\"" + theirs.field + "\"";
        const std::string value = theirs.bit ? field + " + " + bit + " - (" + field + " & " + bit + ") * 2" : "'THEIRS" + number + "'";
        support::sqlValue("UPDATE SYSTEMS SET \"" + theirs.field + "\" = " + value + ", _rev = _rev + 1");
      };
      s->script = [&](const rt::Window& shown, rt::ScriptedOperator& steps) {
        selectTab(w, steps, mine.tab);
        // Of entries over one field the window shows one, as its rules choose: the user types into that.
        std::string entry = mine.equate;
        if (const rt::Control* c = shown.find(entry); !mine.bit && c && c->hidden) entry = theirs.equate;
        if (mine.bit) steps.check(mine.equate, (std::stoull(before) & mine.bit) == 0);
        else steps.set(entry, typed);
        steps.press("?OK").answer("This record was changed by another station.", 1);
        steps.press("?OK").answer("This record was changed by another station.", 1).press("?OK");
      };
      // Between the refused OK and the next, another station saves again: that OK is refused too.
      const std::string third = "Third Station " + number;
      s->afterRefusal = [&] { support::sqlValue("UPDATE SYSTEMS SET CompanyName = '" + third + "', _rev = _rev + 1"); };
      {
        rt::OperatorScope scope(s);
        kesm2::RunOptionForm(w);
      }
      s->finish();
      std::string refusal;
      int refusals = 0;
      for (const rt::DialogRecord& d : s->dialogs())
        if (d.request.caption == "Record Was Not Updated" && ++refusals == 1) refusal = d.request.text;
      EXPECT_EQ(refusals, 2);
      EXPECT_EQ(rt::clip(support::sqlValue("SELECT CompanyName FROM SYSTEMS")), third) << "the third station's save";
      if (mine.bit) {
        EXPECT_EQ(std::stoull(support::sqlValue(read)), std::stoull(before) ^ mine.bit ^ theirs.bit);
        EXPECT_EQ(refusal.find("your values are shown"), std::string::npos) << refusal;
      } else {
        EXPECT_EQ(rt::clip(support::sqlValue(read)), typed);
        std::vector<std::string> captions;
        for (const kesm2::OptionField& f : w.fields)
          if (f.field == mine.field || f.field.starts_with(mine.field + ":")) captions.emplace_back(f.caption);
        bool named = false;
        for (const std::string& c : captions) named = named || refusal.ends_with("your values are shown: " + c + ".");
        EXPECT_TRUE(named) << refusal;
      }
    }
  }
  // The invoice address block (five boxes), the statement's (four) and the two merchant-number entries.
  EXPECT_GE(pairs, 20 + 12 + 2) << "the address blocks' check boxes and the second entries were not found";
}

}  // namespace
