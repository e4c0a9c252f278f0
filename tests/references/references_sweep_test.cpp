// A record keeps the number other records name it by, and names only records on file, whatever form or list
// row changes it. Every export of the registry is run by its name as a user with every right (ADM), asked
// to change the records in the files' buffers (each holding its file's first record); its own window is a
// form when it has an OK and entries over a data file's record (the company options' windows aside: no
// record of another file is named by theirs), a list edited in place when its Change button shows entries.
// Then each of those entries, one run each: a new value typed into it (a text no record holds, a number
// none is numbered by, another item of a drop list), and the form's OK (the row's Enter). Afterwards, by
// SQL: no orphan count rose, for the references the data library declares and every pair of fields the
// schema and the data suggest but those judged to name nothing (tests/support/orphans.h); and a change refused for the references leaves
// every table as it was.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"
#include "tests/support/first_records.h"
#include "tests/support/orphans.h"
#include "tests/support/sql.h"
#include "tests/references/steps_run.h"

namespace {

using references_support::editable;
using references_support::fileOf;
using references_support::newValue;

constexpr std::string_view kRefusals[] = {"Field Contents Error", "Referential Integrity Update Error"};

// What an export's own window offers to change: entries over a record (a form, given OK after), or the
// editors a list's Change button shows (a row, saved by Enter).
struct Subject {
  std::string entry;
  std::string change;  // the list's Change button; blank for a form
  std::string list;
  std::string field;   // a form's: its title and the entry ("Changing a JCHeader Record: ?JCH:JobName")
};

bool isChangeButton(const rt::Control& c) {
  return c.kind() == rt::ControlKind::Button && !c.hidden && !c.disabled && rt::trim(rt::shownCaption(c.text)) == "Change";
}

class ReferencesSweep : public references_support::SampleCompany {
 protected:
  ReferencesSweep() : references_support::SampleCompany("references") {}

  struct Run {
    std::vector<Subject> found;
    std::vector<rt::DialogRequest> messages;
    bool typed = false;
  };

  // Runs the export as ADM over the first records; `act` takes the depth-0 window's steps.
  Run run(const std::string& name, const std::function<std::optional<rt::UserAction>(rt::Window&, Run&)>& act) {
    support::loadFirstRecords();
    Run r;
    support::ExportSweep sweep;
    sweep.deepest = 0;
    sweep.actions = 20;
    sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> {
      return depth == 0 ? act(w, r) : std::nullopt;
    };
    sweep.dialog = [&](const rt::DialogRequest& d) { r.messages.push_back(d); };
    const support::SweptRun swept =
        sweep_support::runInLibrary(name, "ADM", globals_, sweep, [] { kesdata::GLOBALREQUEST = 2; });
    for (const std::string& f : swept.failures) ADD_FAILURE() << name << ": " << f;
    return r;
  }
};

TEST_F(ReferencesSweep, AChangeTypedIntoAnyFieldOfAnyFormOrRowOrphansNothingAndARefusalWritesNothing) {
  support::fillEmptyFiles();
  const std::vector<support::NamingColumns> references = [] {
    std::vector<support::NamingColumns> all = support::declaredReferences();
    for (const support::NamingColumns& r : support::namedOtherwise()) all.push_back(r);
    for (const support::SuggestedPair& p : support::suggestedPairs())
      if (!support::noReferencePairs().contains(p.columns.name())) all.push_back(p.columns);
    return all;
  }();
  std::map<std::string, long long> orphans = support::orphanCounts(references);

  // The subjects, from the whole registry; an entry of two forms of one title (the same stand-in under two
  // exports) is typed into once.
  std::map<std::string, std::vector<Subject>> subjects;
  std::set<std::string> fieldsTyped;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || !e.name.ends_with("@F")) continue;
    int step = 0;
    const Run probe = run(e.name, [&](rt::Window& w, Run& r) -> std::optional<rt::UserAction> {
      ++step;
      if (step == 1) {
        const bool form = w.find("?OK") != nullptr;
        for (const auto& c : w.controls()) {
          const rt::FileDecl* file = fileOf(*c);
          if (form && file && file != &kesdata::SYSTEMS_DECL && editable(*c) && newValue(*c))
            r.found.push_back({c->equate(), {}, {}, w.title + ": " + c->equate()});
        }
        // A list's Change: its first row chosen, then the button pressed.
        for (const auto& c : w.controls())
          if (c->isList() && c->kind() != rt::ControlKind::DropList && !c->hidden && !c->rows.empty())
            for (const auto& b : w.controls())
              if (isChangeButton(*b) && (b->parent == c->parent)) r.found.push_back({{}, b->equate(), c->equate(), {}});
        return std::nullopt;
      }
      return std::nullopt;
    });
    // The editors each Change shows.
    for (const Subject& s : probe.found) {
      if (s.change.empty()) {
        if (fieldsTyped.insert(s.field).second) subjects[e.name].push_back(s);
        continue;
      }
      std::set<std::string> shownBefore;
      int at = 0;
      run(e.name, [&](rt::Window& w, Run&) -> std::optional<rt::UserAction> {
        ++at;
        if (at == 1) {
          for (const auto& c : w.controls())
            if (!c->hidden) shownBefore.insert(c->equate());
          return rt::UserAction{.kind = rt::UserAction::Kind::Select, .control = s.list, .row = 1};
        }
        if (at == 2) return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = s.change};
        if (at == 3)
          for (const auto& c : w.controls())
            if (editable(*c) && !shownBefore.contains(c->equate()) && newValue(*c))
              subjects[e.name].push_back({c->equate(), s.change, s.list, {}});
        return std::nullopt;
      });
    }
  }
  for (const char* named : {"OVVIEWJCCOST@F", "OVVIEWCHANGEORDERS@F", "OVVIEWEQCOST@F", "UPDATETAXSTATES@F", "BROWSEARTITEM@F",
                            "UPDATEARTCODE@F", "OVVIEWPO@F"})
    EXPECT_TRUE(subjects.contains(named)) << named << " was not found changing a record";

  int refused = 0, saved = 0;
  support::TableImages before = images();
  for (const auto& [name, list] : subjects)
    for (const Subject& s : list) {
      SCOPED_TRACE(name + " " + s.entry + (s.change.empty() ? "" : " (in place)"));
      int at = 0;
      std::string typed;
      const Run r = run(name, [&](rt::Window& w, Run& current) -> std::optional<rt::UserAction> {
        ++at;
        if (!s.change.empty() && at == 1) return rt::UserAction{.kind = rt::UserAction::Kind::Select, .control = s.list, .row = 1};
        if (!s.change.empty() && at == 2) return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = s.change};
        const int from = s.change.empty() ? 1 : 3;
        if (at == from) {
          const rt::Control* c = w.find(s.entry);
          if (!c || !editable(*c)) return std::nullopt;
          typed = newValue(*c).value_or("");
          current.typed = true;
          return rt::UserAction{.kind = rt::UserAction::Kind::Set, .control = s.entry, .value = typed};
        }
        if (at == from + 1 && current.typed)
          return s.change.empty() ? rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = "?OK"}
                                  : rt::UserAction{.kind = rt::UserAction::Kind::Key, .control = s.entry, .key = rt::key::Enter};
        return std::nullopt;
      });
      if (!r.typed) continue;
      const support::TableImages after = images();
      std::set<std::string> changed;
      for (const auto& [table, rows] : after)
        if (before.at(table) != rows) changed.insert(table);
      bool refusal = false;
      for (const rt::DialogRequest& m : r.messages)
        for (std::string_view caption : kRefusals) refusal = refusal || m.caption == caption;
      if (refusal) {
        ++refused;
        EXPECT_EQ(support::changedTables(before, after), std::vector<std::string>{}) << "refused, yet written";
      } else if (!changed.empty()) {
        ++saved;
      }
      for (const support::NamingColumns& ref : references) {
        if (!changed.contains(ref.naming) && !changed.contains(ref.named)) continue;
        const long long now = support::orphans(ref);
        EXPECT_LE(now, orphans[ref.name()]) << ref.name() << " orphaned by typing " << typed;
        orphans[ref.name()] = now;
      }
      before = after;
    }
  EXPECT_GT(refused, 0) << "no change was refused";
  EXPECT_GT(saved, 0) << "no change was saved";
}

}  // namespace
