// The sales-tax windows run directly (the exports of the sales-tax tables, as the host's menus run them)
// write only for a user with the right of the window of this library that opens them, the receivables
// options (the setup right). Each window is run as ADM with each request a caller gives it (a list plainly,
// a form to add, change and delete), every button of its own window pressed in turn (a list's first row
// highlighted first; a form it opens, or the entries a list shows to edit in place, given a value and OK or
// Enter): the buttons after which a table changed, by SQL, are the buttons that write. Each of those is
// then pressed again as VEW (no right at all) and as a user with every right but the setup right: nothing is
// written and the setup windows' refusal is said. PAY, who holds the setup right in the sample, writes as
// ADM does; and VEW still picks a row of each list opened to select.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kesm2/setup/options/setup_access.h"
#include "platform/kesdata/setup_rights.h"
#include "tests/references/steps_run.h"
#include "tests/support/first_records.h"

namespace {

using namespace references_support;

constexpr const char* kTaxWindows[] = {"BROWSETAXCODES@F", "UPDATEARTCODE@F",  "BROWSEPRSTATETAX@F",
                                       "UPDATETAXSTATES@F", "BROWSEARTITEM@F", "BROWSEARZIPTAX@F"};

// Each list's first row a record nothing names (so that ADM may change and delete it), and a tax code with
// postal codes naming a state and an item.
const char* const kFixture =
    "INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (9, 'AZ', 'Arizona');"
    "INSERT INTO ARTITEM (RecordID, LocalID, Description, Rate) VALUES (1, 'A0', 'City', 1), (2, 'L1', 'County', 0.5);"
    "INSERT INTO ARTCODE (RecordID, TaxCode, Description, StateID, Local1) VALUES (1, 'T1', 'Town', 'CA', 'L1');"
    "INSERT INTO ARZIPTAX (RecordID, ZipCode, TaxCode, StateID) VALUES (1, '94100', 'T1', 'CA'), (2, '94101', 'T1', 'CA');";

// A button of the window's own that a user presses to act: not its way out.
std::vector<std::string> actingButtons(const rt::Window& w) {
  std::vector<std::string> out;
  for (const auto& c : w.controls()) {
    if (c->kind() != rt::ControlKind::Button || c->hidden || c->disabled) continue;
    const std::string caption = rt::trim(rt::shownCaption(c->text));
    if (caption != "Close" && caption != "Cancel") out.push_back(c->equate());
  }
  return out;
}

class TaxRights : public SampleCompany {
 protected:
  TaxRights() : SampleCompany("tax-rights") {}

  struct Pressed {
    std::vector<rt::DialogRequest> messages;
    std::vector<std::string> buttons;  // the depth-0 window's buttons (the probe's)
    bool form = false;                 // its window has an OK
    std::string changed;               // the tables changed
    std::size_t windows = 0;           // the windows that opened
  };

  // Runs the export for the user with the request, the buffers holding each file's first record; `button`
  // (blank: none, the probe) pressed on the export's own window as the header says.
  Pressed press(const std::string& name, const std::string& user, int request, const std::string& button) {
    support::loadFirstRecords();
    const support::TableImages before = images();
    Pressed out;
    int phase = 0;
    std::set<std::string> shown;
    std::string typed;
    support::ExportSweep sweep;
    sweep.actions = 40;
    sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> {
      if (depth == 0 && phase == 0) {
        out.form = w.find("?OK") != nullptr;
        out.buttons = actingButtons(w);
        for (const auto& c : w.controls())
          if (c->isList() && c->kind() != rt::ControlKind::DropList && !c->hidden && !c->rows.empty() && c->selected != 1) {
            return rt::UserAction{.kind = rt::UserAction::Kind::Select, .control = c->equate(), .row = 1};
          }
        phase = 1;
      }
      if (depth == 0 && phase == 1) {
        phase = 2;
        for (const auto& c : w.controls())
          if (!c->hidden) shown.insert(c->equate());
        // A form's OK writes what is typed into it first.
        if (out.form && button == "?OK")
          for (const auto& c : w.controls())
            if (entryOverRecord(*c)) return rt::UserAction{.kind = rt::UserAction::Kind::Set, .control = c->equate(), .value = *newValue(*c)};
      }
      if (depth == 0 && phase == 2) {
        phase = 3;
        if (!button.empty()) return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = button};
      }
      if (phase == 3) {
        phase = 4;
        // Entries the button showed (a row edited in place), or a form it opened: a value, then Enter or OK.
        for (const auto& c : w.controls())
          if (depth > 0 ? entryOverRecord(*c) : editable(*c) && newValue(*c) && !shown.contains(c->equate())) {
            phase = depth > 0 ? 5 : 6;
            typed = c->equate();
            return rt::UserAction{.kind = rt::UserAction::Kind::Set, .control = c->equate(), .value = *newValue(*c)};
          }
      }
      if (phase == 5) {
        phase = 4;
        if (w.find("?OK")) return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = "?OK"};
      }
      if (phase == 6) {
        phase = 4;
        return rt::UserAction{.kind = rt::UserAction::Kind::Key, .control = typed, .key = rt::key::Enter};
      }
      if (auto close = closingButton(w)) return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = *close};
      return rt::UserAction{.kind = rt::UserAction::Kind::Close};
    };
    const support::SweptRun swept = runAnswered(name, user, request, sweep, out.messages);
    for (const std::string& f : swept.failures) ADD_FAILURE() << name << " as " << user << ": " << f;
    out.windows = swept.windows.size();
    const support::TableImages after = images();
    for (const auto& [table, rows] : after)
      if (before.at(table) != rows) out.changed += (out.changed.empty() ? "" : " ") + table;
    return out;
  }

  // The setup windows' refusal, word for word.
  static bool refusedWithSetupWords(const Pressed& p) {
    for (const rt::DialogRequest& m : p.messages)
      if (m.text == "This user does not have a sufficient access level to work with these setup options." &&
          m.caption == "Insufficient User Access Level")
        return true;
    return false;
  }
};

TEST_F(TaxRights, OnlyAUserWithTheReceivablesOptionsRightWritesTheSalesTaxTables) {
  // The right the receivables options' window is registered with is the setup right, which NOS lacks.
  ASSERT_EQ(kesm2::setupExportRight("SETUPOPTIONSAR@F"), kesdata::SetupRight::Setup);
  seed(kFixture);
  addUser("NOS", "No", "Setup", [] { support::grantEveryRight({474}); });
  keep();

  // Every button of each window's own, pressed by ADM: what it writes, whether it opens a window.
  struct Acting {
    std::string name, button, changed;
    int request;
    bool opens;
  };
  std::vector<Acting> acting;
  for (const std::string name : kTaxWindows) {
    const Pressed plain = press(name, "ADM", 0, {});
    const std::vector<int> requests = plain.form ? std::vector<int>{1, 2, 3} : std::vector<int>{0};
    for (int request : requests) {
      const Pressed probe = request == 0 ? plain : press(name, "ADM", request, {});
      // A delete is the form's own door: it writes with no button.
      if (!probe.changed.empty()) {
        acting.push_back({name, "", probe.changed, request, false});
        putBack();
        continue;
      }
      for (const std::string& button : probe.buttons) {
        const Pressed adm = press(name, "ADM", request, button);
        acting.push_back({name, button, adm.changed, request, adm.windows > probe.windows});
        if (!adm.changed.empty()) putBack();
      }
    }
  }
  // The buttons that write, found by what they do: the lists' Add, Change and Delete, the forms' OK ...
  std::set<std::string> windowsWriting;
  for (const Acting& a : acting)
    if (!a.changed.empty()) windowsWriting.insert(a.name);
  for (const char* name : {"BROWSETAXCODES@F", "UPDATEARTCODE@F", "BROWSEPRSTATETAX@F", "UPDATETAXSTATES@F", "BROWSEARTITEM@F"})
    EXPECT_TRUE(windowsWriting.contains(name)) << name << ": ADM wrote nothing";

  // Pressed by a user without the right, each writes nothing, and one that writes or opens a window (a form,
  // the ZIP-tax import) is refused in the setup windows' words.
  for (const Acting& a : acting) {
    SCOPED_TRACE(a.name + " request " + std::to_string(a.request) + (a.button.empty() ? "" : " " + a.button));
    for (const char* user : {"VEW", "NOS"}) {
      if (a.changed.empty() && !a.opens && std::string(user) == "NOS") continue;
      const Pressed refused = press(a.name, user, a.request, a.button);
      EXPECT_EQ(refused.changed, "") << user << " wrote";
      if (!a.changed.empty() || a.opens) EXPECT_TRUE(refusedWithSetupWords(refused)) << user << " was not told";
      if (!refused.changed.empty()) putBack();
    }
    if (a.changed.empty()) continue;
    const Pressed pay = press(a.name, "PAY", a.request, a.button);
    EXPECT_EQ(pay.changed, a.changed) << "PAY, who holds the setup right";
    putBack();
  }

  // A user without the right still lists and picks.
  for (const char* name : {"BROWSETAXCODES@F", "BROWSEPRSTATETAX@F", "BROWSEARTITEM@F", "BROWSEARZIPTAX@F"}) {
    SCOPED_TRACE(name);
    const Pressed picked = press(name, "VEW", abc::SelectRecord, "?SELECT");
    EXPECT_EQ(picked.changed, "");
    EXPECT_FALSE(refusedWithSetupWords(picked));
    EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCompleted) << "no row picked";
  }
}

}  // namespace
