// The windows that save rows they read as they opened, found from the whole registry by what they do:
// every export is run by its name as a user with every right (ADM), asked to change the records in the
// buffers (each file's buffer holding its first record); in its own window every control the user may
// change is changed (an entry typed into, a check box turned over, a drop list set, an option chosen; a
// control that shows only once another is changed, after it) and its OK pressed (a Print where it has no
// OK; a window with neither saves, if at all, as it closes). The rows of the company's tables that were on
// file when the window first waited and hold other values afterwards (read by SQL) are the rows it saves.
//
// Each such window is then run again for each of those rows, changing only a control whose change alone
// is saved into the row, while another station saves every row after the window read them: each column
// the window saved that the user's change leaves alone takes the value the window saved into it (else
// another column the change leaves alone is changed). After the OKs the other station's changes are on
// file beside the user's: the save kept them, or was refused in the standard words ("Record Was Not
// Updated") and the next OK saved both.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/window.h"
#include "tests/support/export_sweep.h"
#include "tests/support/first_records.h"
#include "tests/support/sql.h"
#include "tests/sweep/library_run.h"
#include "tests/sweep/record_columns.h"
#include "tests/sweep/window_changes.h"

namespace saved_rows {
namespace {

constexpr const char* kChangedWords = "This record was changed by another station. Those changes will now be displayed.";

// A row of a table: its columns' values as SQL literals; a table's rows by position.
using Row = std::vector<std::string>;
using Rows = std::map<long long, Row>;
// Every row of every table of the company's files, by table.
struct Image {
  std::map<std::string, std::shared_ptr<const Rows>> tables;
};
// A row of a table, by name and position.
struct RowAt {
  std::string table;
  long long pos = 0;
  friend auto operator<=>(const RowAt&, const RowAt&) = default;
};

// Images of the open data set, by SQL. A table's rows are read again only when they changed: its count of
// rows and the sums of their positions and revisions change with every write (a row added or deleted, a
// revision raised).
class DataSetImages {
 public:
  DataSetImages() {
    for (const auto& t : support::sqlRows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      const std::string& table = t.at(0);
      if (!sweep_support::companyFileTable(table)) continue;
      std::vector<std::string>& columns = columns_[table];
      for (const auto& c : support::sqlRows("PRAGMA table_info(\"" + table + "\")"))
        if (c.at(1) != "_pos" && c.at(1) != "_rev") columns.push_back(c.at(1));
      signatures_ += std::string(signatures_.empty() ? "" : " UNION ALL ") + "SELECT '" + table +
                     "', count(*) || ':' || total(_pos) || ':' || total(_rev) FROM \"" + table + "\"";
    }
  }

  Image now() {
    Image image;
    for (const auto& signature : support::sqlRows(signatures_)) {
      const std::string& table = signature.at(0);
      auto& [was, rows] = kept_[table];
      if (!rows || was != signature.at(1)) {
        was = signature.at(1);
        auto read = std::make_shared<Rows>();
        std::string select = "SELECT _pos";
        for (const std::string& c : columns_.at(table)) select += ", quote(" + sweep_support::quoted(c) + ")";
        for (auto& r : support::sqlRows(select + " FROM \"" + table + "\"")) read->emplace(std::stoll(r.at(0)), Row(r.begin() + 1, r.end()));
        rows = std::move(read);
      }
      image.tables[table] = rows;
    }
    return image;
  }

  // The rows on file in both images whose values differ, each with the columns that differ.
  std::map<RowAt, std::set<std::string>> changed(const Image& before, const Image& after) const {
    std::map<RowAt, std::set<std::string>> rows;
    for (const auto& [table, was] : before.tables) {
      const Rows& is = *after.tables.at(table);
      const std::vector<std::string>& columns = columns_.at(table);
      for (const auto& [pos, row] : *was) {
        const auto it = is.find(pos);
        if (it == is.end()) continue;
        for (std::size_t i = 0; i < columns.size(); ++i)
          if (row[i] != it->second[i]) rows[{table, pos}].insert(columns[i]);
      }
    }
    return rows;
  }

  // The data set as `image` holds it again: rows changed written back, rows added since removed.
  void restore(const Image& image) {
    for (const auto& [table, rows] : now().tables) {
      const Rows& was = *image.tables.at(table);
      const std::vector<std::string>& columns = columns_.at(table);
      for (const auto& [pos, row] : *rows) {
        const auto it = was.find(pos);
        const std::string at = " WHERE _pos = " + std::to_string(pos);
        if (it == was.end()) {
          support::sqlValue("DELETE FROM \"" + table + "\"" + at);
        } else if (it->second != row) {
          std::string set;
          for (std::size_t i = 0; i < columns.size(); ++i) set += sweep_support::quoted(columns[i]) + " = " + it->second[i] + ", ";
          support::sqlValue("UPDATE \"" + table + "\" SET " + set + "_rev = _rev + 1" + at);
        }
      }
    }
  }

  std::string literal(const Image& image, const RowAt& at, const std::string& column) const {
    const std::vector<std::string>& columns = columns_.at(at.table);
    const auto i = static_cast<std::size_t>(std::find(columns.begin(), columns.end(), column) - columns.begin());
    return image.tables.at(at.table)->at(at.pos).at(i);
  }

 private:
  std::map<std::string, std::vector<std::string>> columns_;
  std::string signatures_;
  std::map<std::string, std::pair<std::string, std::shared_ptr<const Rows>>> kept_;
};

std::string literalOnFile(const RowAt& at, const std::string& column) {
  return support::sqlValue("SELECT quote(" + sweep_support::quoted(column) + ") FROM \"" + at.table + "\" WHERE _pos = " +
                           std::to_string(at.pos));
}

// The button that saves: its OK, else a Print that saves its limits before it prints; a window with
// neither saves as it closes, if at all.
std::string saveButtonOf(const rt::Window& w) {
  if (w.find("?OK")) return "?OK";
  for (const auto& c : w.controls())
    if (c->kind() == rt::ControlKind::Button && !c->hidden && !c->disabled && rt::shownCaption(c->text) == "Print")
      return std::string(c->equate());
  return {};
}

class SavedRowsSweep : public sweep_support::SampleSweep {
 protected:
  SavedRowsSweep() : sweep_support::SampleSweep("saved-rows") {}

  struct Run {
    bool waited = false;
    Image before;                      // as the window first waited
    std::set<std::string> atFirst;     // the controls the user could change then
    std::vector<std::string> changed;  // the controls changed, in order
    std::set<std::string> choices;     // those of them that are check boxes, drop lists and option groups
    std::vector<rt::DialogRequest> messages;
    int saves = 0;
  };

  // Runs the export as ADM: its own window's controls are changed one by one (those `only` names, or every
  // one the window lets the user change, a control that shows once another is changed included), its save
  // button pressed, and pressed again once after a refusal in the standard words when the window still
  // waits. `atOpen` runs when the window first waits, once the data set's image is taken.
  Run run(const std::string& name, const std::optional<std::set<std::string>>& only, const std::function<void()>& atOpen = {}) {
    Run ran;
    sweep_support::runChangingFirstRecords(
        name, globals_,
        [&](rt::Window& w, int step) -> std::optional<rt::UserAction> {
          if (step == 1) {
            ran.waited = true;
            ran.before = images_->now();
            for (const rt::UserAction& change : sweep_support::changesOf(w, accounts_, {.choices = true})) ran.atFirst.insert(change.control);
            if (atOpen) atOpen();
          }
          if (ran.saves == 0) {
            for (const rt::UserAction& change : sweep_support::changesOf(w, accounts_, {.choices = true})) {
              if ((only && !only->contains(change.control)) ||
                  std::find(ran.changed.begin(), ran.changed.end(), change.control) != ran.changed.end())
                continue;
              ran.changed.push_back(change.control);
              if (w.control(change.control).kind() != rt::ControlKind::Entry) ran.choices.insert(change.control);
              return change;
            }
          }
          const std::string save = saveButtonOf(w);
          const bool refused = !ran.messages.empty() && ran.messages.back().caption == "Record Was Not Updated";
          if (save.empty() || ran.changed.empty() || (ran.saves == 1 && !refused) || ran.saves == 2) return std::nullopt;
          ++ran.saves;
          return rt::UserAction{.kind = rt::UserAction::Kind::Press, .control = save};
        },
        [&](const rt::DialogRequest& d) { ran.messages.push_back(d); }, {}, 200);
    return ran;
  }

  std::vector<std::string> accounts_;
  std::optional<DataSetImages> images_;
};

// A user's change of one control: what was saved of it, by row (SQL after the run).
struct OneChange {
  std::set<std::string> controls;  // the control, after those that had to be changed first to show it
  std::map<RowAt, std::set<std::string>> rows;
  Image saved;
  std::vector<rt::DialogRequest> messages;
};

// Another station's change of a row: each column the window saved that the user's one change leaves alone,
// given the value the window saved into it; where there is none, another column the change leaves alone,
// given a text of two characters or a number one more (SQL expressions, by column).
std::map<std::string, std::string> otherChange(const DataSetImages& images, const RowAt& at, const std::set<std::string>& saved,
                                               const Image& savedImage, const std::set<std::string>& mine, const Image& now) {
  std::map<std::string, std::string> change;
  for (const std::string& c : saved)
    if (!mine.contains(c) && images.literal(savedImage, at, c) != images.literal(now, at, c)) change[c] = images.literal(savedImage, at, c);
  if (!change.empty()) return change;
  for (const rt::FileDecl* f : kesdata::allFiles()) {
    if (f->label != at.table) continue;
    for (const std::string& c : sweep_support::freeColumns(*f)) {
      if (mine.contains(c)) continue;
      const std::string q = sweep_support::quoted(c);
      change[c] = "CASE typeof(" + q + ") WHEN 'text' THEN 'OS' ELSE " + q + " + 1 END";
      return change;
    }
  }
  return change;
}

std::string rowsText(const std::map<RowAt, std::set<std::string>>& rows) {
  std::string text;
  for (const auto& [at, columns] : rows) {
    text += " " + at.table + "@" + std::to_string(at.pos) + " (";
    for (const auto& c : columns) text += c + (c == *columns.rbegin() ? "" : " ");
    text += ")";
  }
  return text;
}

TEST_F(SavedRowsSweep, EveryWindowSavingARowItReadKeepsAnotherStationsChangeOfIt) {
  support::fillEmptyFiles();
  for (const auto& row : support::sqlRows("SELECT AccountNumber FROM GLMASTER ORDER BY AccountNumber LIMIT 2"))
    accounts_.push_back(rt::clip(row.at(0)));
  ASSERT_EQ(accounts_.size(), 2u);
  images_.emplace();
  DataSetImages& images = *images_;

  std::set<std::string> found;
  for (const rt::ExportInfo& e : rt::allExports()) {
    // A second name of an export is the same window.
    if (e.name.starts_with("KESM2:") || e.summary.starts_with("the same as ")) continue;
    // Every control changed: the rows the window saves, and what it saves into them.
    const Run probe = run(e.name, std::nullopt);
    if (!probe.waited || probe.changed.empty()) continue;
    const Image saved = images.now();
    const std::map<RowAt, std::set<std::string>> rows = images.changed(probe.before, saved);
    images.restore(probe.before);
    if (rows.empty()) continue;
    found.insert(e.name);
    SCOPED_TRACE(e.name + " saving" + rowsText(rows));

    // For each row, the first control whose change alone the window saves into it (a control that shows only
    // once a check box, drop list or option is changed is changed after those).
    std::vector<OneChange> changes;
    std::set<RowAt> reached;
    for (std::size_t i = 0; i < probe.changed.size() && reached.size() < rows.size(); ++i) {
      OneChange one;
      one.controls = {probe.changed[i]};
      if (!probe.atFirst.contains(probe.changed[i]))
        for (std::size_t j = 0; j < i; ++j)
          if (probe.choices.contains(probe.changed[j])) one.controls.insert(probe.changed[j]);
      const Run alone = run(e.name, one.controls);
      one.saved = images.now();
      one.rows = images.changed(alone.before, one.saved);
      one.messages = alone.messages;
      images.restore(alone.before);
      bool reaches = false;
      for (const auto& [at, columns] : one.rows)
        if (rows.contains(at) && !reached.contains(at)) reaches = true;
      if (!reaches) continue;
      for (const auto& [at, columns] : one.rows)
        if (rows.contains(at)) reached.insert(at);
      changes.push_back(std::move(one));
    }
    if (changes.empty()) {
      ADD_FAILURE() << "no one control's change is saved into the rows";
      continue;
    }

    // Again, another station changing each row after the window read it.
    for (OneChange& one : changes) {
      std::string controls;
      for (const std::string& c : one.controls) controls += " " + c;
      SCOPED_TRACE("the user changing" + controls);
      std::map<RowAt, std::map<std::string, std::string>> theirs;
      const Run beside = run(e.name, one.controls, [&] {
        const Image now = images.now();
        for (const auto& [at, columns] : rows) {
          if (!now.tables.at(at.table)->contains(at.pos)) continue;
          const std::map<std::string, std::string> change = otherChange(images, at, columns, saved, one.rows[at], now);
          if (change.empty()) continue;
          std::string set;
          for (const auto& [column, value] : change) set += sweep_support::quoted(column) + " = " + value + ", ";
          support::sqlValue("UPDATE \"" + at.table + "\" SET " + set + "_rev = _rev + 1 WHERE _pos = " + std::to_string(at.pos));
          for (const auto& [column, value] : change) theirs[at][column] = literalOnFile(at, column);
        }
      });
      for (const rt::DialogRequest& m : beside.messages) {
        if (std::find_if(one.messages.begin(), one.messages.end(), [&](const rt::DialogRequest& a) {
              return a.text == m.text && a.caption == m.caption;
            }) != one.messages.end())
          continue;
        EXPECT_EQ(m.caption, "Record Was Not Updated") << m.text;
        EXPECT_TRUE(m.text.starts_with(kChangedWords)) << m.caption << ": " << m.text;
      }
      for (const auto& [at, columns] : theirs) {
        for (const auto& [column, value] : columns)
          EXPECT_EQ(literalOnFile(at, column), value) << "another station's change of " << at.table << "." << column << " was lost";
        for (const std::string& c : one.rows[at])
          EXPECT_EQ(literalOnFile(at, c), images.literal(one.saved, at, c)) << "the user's change of " << at.table << "." << c << " was not saved";
      }
      images.restore(beside.before);
    }
  }
  for (const char* named : {"SETUPREMINDERS@F", "FORCEAPDEFAULTS@F", "LIMITPRINTRFIS@F", "UPDATEPUNCHLIST@F"})
    EXPECT_TRUE(found.contains(named)) << named << " was not found saving a row it read";
}

}  // namespace
}  // namespace saved_rows
