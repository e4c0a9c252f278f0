// The words of a refusal over the company record: every window of the whole registry that shows the
// company record in its entries (an option window, a window run in its caller's place, the direct deposit,
// the journal number, the check copies ...), run by its name, has each of those entries changed by the user
// while another station changes the same options otherwise and saves. Its OK is refused, naming the options
// both changed: each name given is a prompt, a check box's text or a group's caption of that window, as the
// user sees it, or the words its next OK logs the option's change under (an account of the job-cost
// window's grid of accounts: "Open Jobs Labor Account"), never a field's declared name.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kesm2/frame/library.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/window.h"
#include "tests/support/company.h"
#include "tests/support/export_sweep.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"

namespace {

// An entry over an option of the company record, with the value the user types and the other station's.
struct OptionEntry {
  std::string equate;
  std::string field;
  std::string mine, theirs;
};

// The entries of the window over the company record that the user may change, with values each can take:
// texts, accounts of the chart (an account entry has its lookup button) and whole numbers. Entries of the
// digit counts are left alone: a change of them asks to lengthen every account.
std::vector<OptionEntry> optionEntries(const rt::Window& w, const std::vector<std::string>& accounts) {
  std::vector<OptionEntry> entries;
  const auto* record = reinterpret_cast<const unsigned char*>(kesdata::SYSTEMS_DECL.buffer());
  for (const auto& c : w.controls()) {
    if ((c->kind() != rt::ControlKind::Entry && c->kind() != rt::ControlKind::Spin) || c->hidden || c->disabled || c->readOnly || c->password || !c->use.valid()) continue;
    const auto* address = static_cast<const unsigned char*>(c->use.address());
    for (const rt::FieldInfo& f : kesdata::SYSTEMS_DECL.layout.fields()) {
      if (record + f.offset != address || f.dims != 0 || std::string_view(f.name).find("Digits") != std::string_view::npos) continue;
      const std::string picture = rt::upper(c->picture);
      const std::string field(f.name);
      if (f.type == rt::TypeCode::STRING && w.find("?Lookup" + field) && accounts.size() >= 2)
        entries.push_back({c->equate(), field, accounts[0], accounts[1]});
      else if (f.type == rt::TypeCode::STRING && f.width >= 2 && (picture.empty() || picture.starts_with("@S")))
        entries.push_back({c->equate(), field, "UQ", "SQ"});
      else if (rt::isIntegerType(f.type) && picture.starts_with("@N") && picture.find('.') == std::string::npos)
        entries.push_back({c->equate(), field, "2", "3"});
    }
  }
  return entries;
}

// The tab a control lies on shown first, when it is not: the selection of its sheet's tab, or none.
std::optional<rt::UserAction> showTabOf(const rt::Window& w, const rt::Control& c) {
  for (const rt::Control* at = &c; at->parent; at = &w.control(at->parent)) {
    const rt::Control& holder = w.control(at->parent);
    if (holder.kind() != rt::ControlKind::Tab || !holder.parent) continue;
    const rt::Control& sheet = w.control(holder.parent);
    int index = 0;
    for (const auto& t : w.controls())
      if (t->kind() == rt::ControlKind::Tab && t->parent == sheet.number()) {
        ++index;
        if (t.get() == &holder && sheet.selected != index)
          return rt::UserAction{.kind = rt::UserAction::Kind::Select, .control = sheet.equate(), .row = index};
      }
  }
  return std::nullopt;
}

// The names a refusal gives: the list after "your values are shown: ", up to its closing period.
std::vector<std::string> namesGiven(const std::string& text) {
  constexpr std::string_view lead = "your values are shown: ";
  std::vector<std::string> names;
  const std::size_t at = text.find(lead);
  if (at == std::string::npos) return names;
  std::string list = text.substr(at + lead.size());
  if (list.ends_with('.')) list.pop_back();
  for (std::size_t from = 0; from <= list.size();) {
    const std::size_t comma = list.find(", ", from);
    names.push_back(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 2;
  }
  return names;
}

// What the user sees a window call its options: prompts and check boxes, and the captions of the group boxes
// around entries that have no prompt of their own (the five aging periods).
std::set<std::string> windowWords(const rt::Window& w) {
  std::set<std::string> words;
  for (const auto& c : w.controls())
    if (c->kind() == rt::ControlKind::Prompt || c->kind() == rt::ControlKind::Check || c->kind() == rt::ControlKind::Group) {
      std::string text = rt::trim(rt::shownCaption(c->text));
      if (text.ends_with(':')) text.pop_back();
      words.insert(text);
    }
  return words;
}

class RefusalWordsSweep : public sweep_support::SampleSweep {
 protected:
  RefusalWordsSweep() : sweep_support::SampleSweep("refusal-words") {}
};

TEST_F(RefusalWordsSweep, ARefusalNamesTheOptionsBothChangedInTheWindowsOwnWords) {
  std::vector<std::string> accounts;
  for (const auto& row : support::sqlRows("SELECT AccountNumber FROM GLMASTER ORDER BY AccountNumber LIMIT 2"))
    accounts.push_back(rt::clip(row.at(0)));

  std::set<std::string> refusing;
  for (const rt::ExportInfo& e : rt::allExports()) {
    if (e.name.starts_with("KESM2:") || !e.name.ends_with("@F")) continue;
    support::sqlValue("DELETE FROM USERLOG");
    std::vector<OptionEntry> entries;
    std::set<std::string> words;
    std::vector<std::string> refusals;
    std::size_t next = 0;
    int pressed = 0;
    support::ExportSweep sweep;
    sweep.deepest = 0;
    sweep.actions = 60;
    sweep.act = [&](rt::Window& w, int depth) -> std::optional<rt::UserAction> {
      if (depth != 0 || pressed == 2) return std::nullopt;
      if (next == 0) {
        entries = optionEntries(w, accounts);
        if (entries.empty()) return std::nullopt;
        words = windowWords(w);
        std::string set;
        for (const OptionEntry& o : entries) set += (set.empty() ? "" : ", ") + ("\"" + o.field + "\" = '" + o.theirs + "'");
        support::sqlValue("UPDATE SYSTEMS SET " + set + ", _rev = _rev + 1");
      }
      if (next < entries.size()) {
        if (auto tab = showTabOf(w, w.control(entries[next].equate))) return tab;
        const OptionEntry& o = entries[next++];
        return rt::UserAction{.kind = rt::UserAction::Kind::Set, .control = o.equate, .value = o.mine};
      }
      ++pressed;
      return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = "?OK"};
    };
    sweep.dialog = [&](const rt::DialogRequest& d) {
      if (d.caption == "Record Was Not Updated") refusals.push_back(d.text);
    };
    // The OK that saves both logs what it changed, in the window's words.
    const support::SweptRun swept = sweep_support::runInLibrary(
        e.name, "ADM", globals_, sweep, [] { kesdata::findGlobal("GLO:LOGUSERACTIVITY").setText("2"); });
    for (const std::string& f : swept.failures) ADD_FAILURE() << e.name << ": " << f;
    if (entries.empty()) continue;
    SCOPED_TRACE(e.name);
    if (refusals.empty()) {
      ADD_FAILURE() << "the OK over another station's change of every option it shows was not refused";
      continue;
    }
    refusing.insert(e.name);
    const std::vector<std::string> names = namesGiven(refusals.front());
    EXPECT_FALSE(names.empty()) << refusals.front();
    std::string logged;
    for (const auto& row : support::sqlRows("SELECT Detail FROM USERLOG")) logged += row.at(0) + "\n";
    for (const std::string& name : names)
      EXPECT_TRUE(words.contains(name) || logged.find(" " + name + " ") != std::string::npos)
          << "'" << name << "' in: " << refusals.front();
  }
  for (const char* named : {"UPDATEDIRECTDEPOSITSETTINGS@F", "SETUPVAT@F", "UPDATEJOURNAL@F", "SETUPCOPIESPR@F",
                            "SETUPOPTIONSAR@F", "SETUPOPTIONSJC@F"})
    EXPECT_TRUE(refusing.contains(named)) << named << " was not found showing the company record";
}

}  // namespace
